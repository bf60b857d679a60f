#pragma once

#include <optional>

#include "platform/foundation/urlsession/URLRequest.h"

namespace platform {

// Who follows a redirect: the URL session keeps to the hops it deems safe;
// a web page follows every hop, its web view's policy deciding on each.
enum class RedirectFollower { session, webPage };

// The request that follows a redirect, as the platform forms it: 301 and 302
// turn a POST into a GET, 303 turns anything but HEAD into a GET (both
// without the body and its type), 307 and 308 repeat the request. Credentials
// (Authorization, Cookie) are not carried to another origin. Nil for a
// status that is not followed, and, for the session, for a hop it never
// takes: from https to plain http, or one that would carry the body to
// another origin (the redirect is then the answer).
std::optional<URLRequest> redirectedRequest(const URLRequest& request, int statusCode, const URL& target,
                                            RedirectFollower follower = RedirectFollower::session);

}  // namespace platform
