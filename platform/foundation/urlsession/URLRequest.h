#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/HTTPHeaderFields.h"

namespace platform {

// NSURLRequest.CachePolicy. Recorded and handed on; no cache exists here.
enum class URLRequestCachePolicy {
  useProtocolCachePolicy,
  reloadIgnoringLocalCacheData,
  reloadIgnoringLocalAndRemoteCacheData,
  returnCacheDataElseLoad,
  returnCacheDataDontLoad,
  reloadRevalidatingCacheData,
};

// What to ask a server: the platform's URLRequest. The method defaults to
// "GET"; a body is sent with any method, GET included; header names compare
// without regard to case and an empty value is sent empty. The timeout is
// how long the request may stay silent (no bytes either way), and also how
// long connecting may take. A value type.
class MORVIK_PLATFORM_EXPORT URLRequest {
public:
  static constexpr TimeInterval defaultTimeoutInterval = 60;

  explicit URLRequest(URL url, URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::useProtocolCachePolicy,
                      TimeInterval timeoutInterval = defaultTimeoutInterval);

  const URL& url() const { return url_; }
  void setURL(URL url) { url_ = std::move(url); }
  URLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
  void setCachePolicy(URLRequestCachePolicy cachePolicy) { cachePolicy_ = cachePolicy; }
  TimeInterval timeoutInterval() const { return timeoutInterval_; }
  void setTimeoutInterval(TimeInterval timeoutInterval) { timeoutInterval_ = timeoutInterval; }

  const std::string& httpMethod() const { return httpMethod_; }
  // nil restores "GET".
  void setHTTPMethod(std::optional<std::string> method) { httpMethod_ = method.value_or("GET"); }
  const std::optional<Data>& httpBody() const { return httpBody_; }
  void setHTTPBody(std::optional<Data> body) { httpBody_ = std::move(body); }

  // nil when no field is set.
  std::optional<std::map<std::string, std::string>> allHTTPHeaderFields() const;
  // Replaces every field.
  void setAllHTTPHeaderFields(const std::optional<std::map<std::string, std::string>>& fields);
  // Replaces the field; nil removes it.
  void setValue(std::optional<std::string> value, const std::string& field) { headers_.set(field, std::move(value)); }
  // Joins the value to the field with ", ", or adds the field.
  void addValue(const std::string& value, const std::string& field) { headers_.add(field, value); }
  std::optional<std::string> value(const std::string& field) const { return headers_.value(field); }
  // The fields in the order they are sent.
  const HTTPHeaderFields& headerFields() const { return headers_; }

  friend bool operator==(const URLRequest&, const URLRequest&) = default;

private:
  URL url_;
  URLRequestCachePolicy cachePolicy_;
  TimeInterval timeoutInterval_;
  std::string httpMethod_ = "GET";
  std::optional<Data> httpBody_;
  HTTPHeaderFields headers_;
};

}  // namespace platform
