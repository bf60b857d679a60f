#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/network/request/HTTPBody.h"
#include "core/network/request/HTTPMethod.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/Json.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/URLRequest.h"

namespace morvik {

using HTTPHeaders = std::map<std::string, std::string>;

// One HTTP request of the SDK described as a value: where it goes, how, with
// which header fields and body, and how long it may stay silent. Every
// request is built from its model by `makeURLRequest`, once per send.
// Models are immutable values; any thread.
class RequestModelProtocol {
public:
  virtual ~RequestModelProtocol() = default;

  // Scheme, host and port to send to: by default the identity server of the
  // current stand. Nil means there is nowhere to send the request (a link of
  // the model's own is missing or is no web address): it is not sent.
  virtual std::optional<platform::URL> baseUrl() const;
  // Appended to the base with exactly one "/"; empty leaves the base as it is.
  virtual std::string path() const = 0;
  virtual HTTPMethod method() const { return HTTPMethod::get; }
  // Nil or empty: the request carries no header fields of its own.
  virtual std::optional<HTTPHeaders> headers() const { return contentTypeHeaders(); }
  virtual std::optional<HTTPBody> body() const { return std::nullopt; }
  // Seconds without progress before the request fails; connecting gets as long.
  virtual double timeout() const { return 3.0; }

  // "Content-Type: application/json" alone: the default header set.
  static HTTPHeaders contentTypeHeaders();
  // The four-header set of the session requests: "LogUid" (the settings
  // store's log identifier, "" when none), a fresh "RqUID", "accept" and
  // "Content-Type" (both JSON). Made anew on every call.
  static HTTPHeaders defaultHeaders();
};

// The model's request: its URL, no local cache, its timeout, method, body
// and header fields. Nil when the model has no base URL.
std::optional<platform::URLRequest> makeURLRequest(const RequestModelProtocol& model);

// The dictionary as compact JSON with "/" written as it is; nil when it
// cannot be written (then the request goes without a body).
std::optional<platform::Data> makeJSONBody(const platform::Json& dictionary);

// A link of a model's own (a profile, image or page link) as a base URL: nil
// when it is missing, does not form a URL, or is not an absolute https
// address with a host. Clear text is refused as for every other request of
// the SDK: these loads carry the partner's bearer token and the user's data.
std::optional<platform::URL> linkBaseUrl(const std::optional<std::string>& link);

}  // namespace morvik
