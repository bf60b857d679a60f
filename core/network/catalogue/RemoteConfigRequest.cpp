/*
 * Supplies the remote configuration path from the string table; base, method and headers stay the
 * defaults.
 */
#include "core/network/catalogue/RemoteConfigRequest.h"

#include "core/resources/StringTable.h"

namespace morvik {

std::string RemoteConfigRequest::path() const {
  return StringTable::text(StringTable::Plain::networkPathsRemoteConfig);
}

}  // namespace morvik
