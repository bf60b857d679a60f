/*
 * Chooses where a web authorization page lives. Test stands take a fixed page from the string
 * table, while the client's base comes from the remote configuration's per-client map, with the
 * common page as the fallback.
 */
#include "identity/authorization/WebAuthorizationPages.h"

#include "core/resources/StringTable.h"
#include "platform/swift/String.h"

namespace morvik {

std::optional<std::string> standWebAuthorizationPage(MVKStandType stand) {
  using Plain = StringTable::Plain;
  switch (stand) {
    case MVKStandType::prom:
      return std::nullopt;
    case MVKStandType::ift:
      return StringTable::text(Plain::networkUrlsIftOidcWebPage);
    case MVKStandType::psi:
      return StringTable::text(Plain::networkUrlsPsiOidcWebPage);
    case MVKStandType::iftCloud:
      return StringTable::text(Plain::networkUrlsIftCloudOidcWebPage);
    case MVKStandType::psiCloud:
      return StringTable::text(Plain::networkUrlsPsiCloudOidcWebPage);
  }
  return std::nullopt;
}

std::string clientWebAuthorizationBase(const StaticStorageServiceProtocol& store) {
  const RemoteConfig config = store.remoteConfig();
  // Only the lookup key is lower-cased, so "ABC" finds an entry stored as "abc", but an entry
  // stored with capitals never matches.
  const auto found = config.clientAuthorizationUrls.find(platform::lowercased(store.clientId().value_or("")));
  return found != config.clientAuthorizationUrls.end() ? found->second : config.morvikIDOidcWebUrl;
}

}  // namespace morvik
