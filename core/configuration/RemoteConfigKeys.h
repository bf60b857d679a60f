#pragma once

#include <string_view>

// The JSON keys of the remote configuration, which its reader and its
// encoders share.
namespace morvik::remote_config_keys {

constexpr std::string_view blackList = "blackList";
constexpr std::string_view toggles = "toggles";
constexpr std::string_view versions = "versions";
constexpr std::string_view schemas = "dynamicVORNSchemasList";
constexpr std::string_view hostWhiteList = "hostWhiteList";
constexpr std::string_view webUrl = "morvikIDOidcWebUrl";
constexpr std::string_view oidcUrlMap = "oidcUrlMap";
constexpr std::string_view updateTime = "updateTimeAppToken";
constexpr std::string_view updateTimeMap = "updateTimeAppTokenMap";
constexpr std::string_view openIn = "openIn";
constexpr std::string_view dialogList = "app2appDialogList";

// Inside "toggles".
constexpr std::string_view webViewToggle = "morvikIDWebViewEnabled";
constexpr std::string_view oidc2AppToggle = "morvikIDOIDC2AppEnabled";
constexpr std::string_view sessionIdToggle = "morvikIDSessionIdEnabled";
constexpr std::string_view appTokenToggle = "morvikIDAppTokenEnabled";
constexpr std::string_view app2AppDialogToggle = "app2appDialogEnabled";

// Inside "versions": this platform's restrictions, and what they hold.
constexpr std::string_view iOSVersions = "sdk_ios_check";
constexpr std::string_view currentVersion = "current";
constexpr std::string_view warningVersion = "warning";
constexpr std::string_view criticalVersions = "error";

}  // namespace morvik::remote_config_keys
