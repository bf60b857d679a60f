#pragma once

#include "tools/stand/RouteTable.h"
#include "tools/stand/StandOptions.h"

#include <nlohmann/json.hpp>

namespace morvik::stand {

// The personal-cabinet document of the stand's client: a user header with
// a row of hotkeys, an info card, a phone block and a list section, whose
// taps open pages on the cabinet host or the partner's single sign-on.
nlohmann::json cabinetDocument(const StandOptions& options);

// GET /external_partners/kyv/<client id>.json: the document above. Other
// clients have none (404).
RouteTable cabinetRoutes(const StandOptions& options);

}  // namespace morvik::stand
