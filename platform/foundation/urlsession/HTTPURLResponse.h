#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/HTTPHeaderFields.h"
#include "platform/foundation/urlsession/URLResponse.h"

namespace platform {

// An HTTP answer's status and header fields: the platform's HTTPURLResponse.
// Repeated header names are joined with ", "; lookups ignore case.
// Immutable; shared by std::shared_ptr between threads.
class MORVIK_PLATFORM_EXPORT HTTPURLResponse : public URLResponse {
public:
  // `HTTPURLResponse(url:statusCode:httpVersion:headerFields:)`; the media
  // type and length are read from the fields.
  HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields::Fields headerFields);

  int statusCode() const { return statusCode_; }
  std::map<std::string, std::string> allHeaderFields() const { return headers_.dictionary(); }
  std::optional<std::string> value(const std::string& field) const { return headers_.value(field); }
  const HTTPHeaderFields& headerFields() const { return headers_; }

private:
  HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headers);

  int statusCode_;
  HTTPHeaderFields headers_;
};

}  // namespace platform
