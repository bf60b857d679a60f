#pragma once

#include <optional>
#include <string>

#include "core/api/MVKStandType.h"
#include "core/settings/StaticStorageServiceProtocol.h"

namespace morvik {

// The web-authorization page of a test stand (from the string table); nil
// for production, whose page comes from the remote configuration.
std::optional<std::string> standWebAuthorizationPage(MVKStandType stand);

// The web-authorization base of the configured client: its own entry in the
// remote configuration's per-client map (client id lower-cased, "" when none
// is set), else the configuration's common page. A URL that contains it is
// an authorization page rather than a deep link.
std::string clientWebAuthorizationBase(const StaticStorageServiceProtocol& store);

}  // namespace morvik
