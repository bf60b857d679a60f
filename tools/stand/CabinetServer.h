#pragma once

#include <nlohmann/json.hpp>

#include "tools/stand/RouteTable.h"
#include "tools/stand/StandOptions.h"

namespace morvik::stand {

// The personal-cabinet document of the stand's client: a user header with
// a row of hotkeys, an info card in a row of its own, a phone block and a list section, whose
// taps open pages on the cabinet host or the partner's single sign-on; the
// hotkeys and rows show pictures the stand serves.
nlohmann::json cabinetDocument(const StandOptions& options);

// GET /external_partners/kyv/<client id>.json: the document above; each
// fixture document is served the same way under its name, as the document
// of a client of that name (a host with that client id loads it).
// Other clients have none (404). GET /pages/personal.json is the second
// page the list's "Personal data" row opens. GET /images/<name> is a
// picture the documents name (PNG). POST /profile is the partner's profile
// server: a widget's load {"url": <link>} with a bearer value gets the
// fixture payload named by the link's last segment.
RouteTable cabinetRoutes(const StandOptions& options);

}  // namespace morvik::stand
