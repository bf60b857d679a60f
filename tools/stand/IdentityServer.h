#pragma once

#include <memory>

#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/stand/RouteTable.h"
#include "tools/stand/StandOptions.h"
#include "tools/stand/TokenBook.h"

namespace morvik::stand {

// The identity server's endpoints as the SDK calls them:
//   GET  /mobile/config.json                  the remote configuration
//   POST /DravoFront/oauth/mobile-authorize   app-token update: the token
//                                             replaced by a new one
//   POST /token-exchange                      app token for an access token
//   GET  /session/update                      session keep-alive (JSON body)
//   POST /session/searchSessionId             session end
// and as a banking application asks for an app token of its signed-in user:
//   POST /stand/app-tokens                    {"user", "clientId"} -> {"appToken"}
// App tokens and access tokens are those of `tokens`: an update takes only a
// token issued to the request's client (else 401), an exchange only a token
// issued at all (else 400). Codes are fresh random values. A malformed
// request gets 400 with an error body, as the real server refuses it. What
// the SDK ended is listed at
//   GET  /stand/ended-sessions                one session identifier a line, in order
// read from what `server` (which must outlive every request it answers)
// recorded.
RouteTable identityRoutes(const StandOptions& options, const testing::HttpsFixtureServer& server,
                          std::shared_ptr<TokenBook> tokens);

}  // namespace morvik::stand
