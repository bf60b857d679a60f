#include "tools/stand/RemoteConfigDocument.h"

#include "platform/foundation/url/URL.h"
#include "platform/swift/String.h"

namespace morvik::stand {

nlohmann::json remoteConfigDocument(const StandOptions& options) {
  // The SDK looks its client maps up by the lower-cased client id.
  const std::string client = platform::lowercased(options.clientId);
  nlohmann::json whiteList = {options.identity.host, options.cabinet.host};
  if (const auto provider = platform::URL::fromString(options.oidcURL); provider && provider->host()) {
    whiteList.push_back(*provider->host());
  }
  return {
      {"blackList", nlohmann::json::array()},
      {"toggles",
       {
           {"morvikIDWebViewEnabled", true},
           {"morvikIDOIDC2AppEnabled", true},
           {"morvikIDSessionIdEnabled", true},
           {"morvikIDAppTokenEnabled", true},
           // The demo's phone has banking applications: on production the SDK offers the choice.
           {"app2appDialogEnabled", true},
       }},
      {"dynamicVORNSchemasList", nlohmann::json::array()},
      {"openIn", "webview"},
      {"hostWhiteList", whiteList},
      {"morvikIDOidcWebUrl", options.oidcURL},
      {"oidcUrlMap", {{client, options.oidcURL}}},
      // Days, as decimal text.
      {"updateTimeAppToken", "1"},
      {"updateTimeAppTokenMap", {{client, "1"}}},
      {"app2appDialogList", nlohmann::json::array()},
  };
}

}  // namespace morvik::stand
