/*
 * Builds the cabinet widget request from stored settings at call time: the base from the partner
 * profile link, the bearer value from the user identifier, and a JSON body holding the widget's
 * link.
 */
#include "core/network/catalogue/PCLoadRequest.h"

#include "core/resources/StringTable.h"
#include "core/settings/StaticStorageService.h"

namespace morvik {
namespace {

using Plain = StringTable::Plain;

}  // namespace

std::optional<platform::URL> PCLoadRequest::baseUrl() const {
  // Read anew on each call, so a changed profile link applies to the next send.
  return linkBaseUrl(StaticStorageService().partnerProfileUrl());
}

std::optional<HTTPHeaders> PCLoadRequest::headers() const {
  // One JSON value string serves both the accept and Content-Type fields.
  const std::string& json = StringTable::text(Plain::networkHeadersValuesApplicationJson);
  return HTTPHeaders{{StringTable::text(Plain::networkHeadersKeysAuthorization),
                      "Bearer " + StaticStorageService().userId().value_or("nil")},
                     {StringTable::text(Plain::networkHeadersKeysAccept), json},
                     {StringTable::text(Plain::networkHeadersKeysContentType), json}};
}

std::optional<HTTPBody> PCLoadRequest::body() const {
  return HTTPBody::parameters(
      platform::Json::object({{StringTable::text(Plain::networkHeadersKeysUrl), widgetModelUrl_}}));
}

}  // namespace morvik
