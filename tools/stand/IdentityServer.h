#pragma once

#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/stand/RouteTable.h"
#include "tools/stand/StandOptions.h"

namespace morvik::stand {

// The identity server's endpoints as the SDK calls them:
//   GET  /mobile/config.json                  the remote configuration
//   POST /DravoFront/oauth/mobile-authorize   app-token update
//   POST /token-exchange                      app token for an access token
//   GET  /session/update                      session keep-alive (JSON body)
//   POST /session/searchSessionId             session end
// Tokens and codes are fresh random values; any well-formed request is
// accepted, a malformed one gets 400 (an empty app token 401) with an error
// body, as the real server refuses it. What the SDK ended is listed at
//   GET  /stand/ended-sessions                one session identifier a line, in order
// read from what `server` (which must outlive every request it answers)
// recorded; the server keeps no other state.
RouteTable identityRoutes(const StandOptions& options, const testing::HttpsFixtureServer& server);

}  // namespace morvik::stand
