#pragma once

#include <nlohmann/json.hpp>

#include "tools/stand/StandOptions.h"

namespace morvik::stand {

// The remote configuration the stand's identity server publishes: every
// feature the demo uses switched on, no version restrictions, no blocked
// users, the web-authorization page at the local OpenID provider (for every
// client and, by name, for the stand's client), a one-day app-token lifetime,
// and the stand's hosts and the provider's as the web view's white list.
nlohmann::json remoteConfigDocument(const StandOptions& options);

}  // namespace morvik::stand
