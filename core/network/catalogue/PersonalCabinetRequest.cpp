/*
 * Takes the cabinet request's base from the current stand and its path from the stored client
 * identifier, both read each time the request is built.
 */
#include "core/network/catalogue/PersonalCabinetRequest.h"

#include "core/resources/StringTable.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"

namespace morvik {

std::optional<platform::URL> PersonalCabinetRequest::baseUrl() const {
  return linkBaseUrl(Enviroment::shared().personalCabinetBaseUrl());
}

std::string PersonalCabinetRequest::path() const {
  // For client "abc" the path ends in "abc.json"; with none stored it ends in "nil.json".
  return StringTable::text(StringTable::Plain::networkPathsPersonalCabinet) +
         StaticStorageService().clientId().value_or("nil") + ".json";
}

}  // namespace morvik
