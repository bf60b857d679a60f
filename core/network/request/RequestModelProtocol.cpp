/*
 * Supplies the request model defaults and turns a model into a platform request: base URL, then
 * path joined by the URL builder, then cache policy, timeout, method, body and headers. Bodies are
 * either raw bytes or a dictionary serialised to JSON here; links of a model's own pass through
 * linkBaseUrl, which admits only web addresses.
 */
#include "core/network/request/RequestModelProtocol.h"

#include "core/network/request/UrlBuilder.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "core/url/URLSchemes.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/json/JSONSerialization.h"

namespace morvik {
namespace {

using Plain = StringTable::Plain;

}  // namespace

std::optional<platform::URL> RequestModelProtocol::baseUrl() const { return Enviroment::shared().idBaseUrl(); }

HTTPHeaders RequestModelProtocol::contentTypeHeaders() {
  return {{StringTable::text(Plain::networkHeadersKeysContentType),
           StringTable::text(Plain::networkHeadersValuesApplicationJson)}};
}

HTTPHeaders RequestModelProtocol::defaultHeaders() {
  const std::string& json = StringTable::text(Plain::networkHeadersValuesApplicationJson);
  // A new RqUID is made on each call.
  return {{StringTable::text(Plain::networkHeadersKeysLogUid), StaticStorageService().logUid().value_or("")},
          {StringTable::text(Plain::networkHeadersKeysRqUid), platform::UUID().uuidString()},
          {StringTable::text(Plain::networkHeadersKeysAccept), json},
          {StringTable::text(Plain::networkHeadersKeysContentType), json}};
}

std::optional<platform::URLRequest> makeURLRequest(const RequestModelProtocol& model) {
  const std::optional<platform::URL> base = model.baseUrl();
  // Without a base there is nowhere to send, so no request is made and the body and headers are
  // never asked for.
  if (!base) {
    return std::nullopt;
  }
  UrlBuilder builder(*base);
  builder.setPath(model.path());
  // The local cache is bypassed so every send reaches the server.
  platform::URLRequest request(builder.build(), platform::URLRequestCachePolicy::reloadIgnoringLocalCacheData,
                               model.timeout());
  request.setHTTPMethod(std::string(rawValue(model.method())));
  if (const std::optional<HTTPBody> body = model.body()) {
    if (const auto* bytes = std::get_if<platform::Data>(&body->content())) {
      request.setHTTPBody(*bytes);
    } else {
      // A dictionary that cannot be serialised gives nil here, and the request then goes without a
      // body.
      request.setHTTPBody(makeJSONBody(std::get<HTTPBody::Parameters>(body->content()).dictionary));
    }
  }
  // An empty map is skipped just like nil, so no header fields are set from the model.
  if (const std::optional<HTTPHeaders> headers = model.headers(); headers && !headers->empty()) {
    request.setAllHTTPHeaderFields(*headers);
  }
  return request;
}

std::optional<platform::Data> makeJSONBody(const platform::Json& dictionary) {
  auto written = platform::JSONSerialization::data(dictionary, {.withoutEscapingSlashes = true});
  if (!written) {
    return std::nullopt;
  }
  return std::move(written).value();
}

std::optional<platform::URL> linkBaseUrl(const std::optional<std::string>& link) {
  if (!link) {
    return std::nullopt;
  }
  std::optional<platform::URL> url = platform::URL::fromString(*link);
  if (!url || !isHttpsWebPageInAnyCase(*url)) {
    return std::nullopt;
  }
  return url;
}

}  // namespace morvik
