/*
 * Forms the request that follows an HTTP redirect. The status and method decide whether it becomes
 * a GET; for the session, hops it never takes are refused. Then the request is copied to the
 * target, dropping the body and its headers and any credentials as needed. Origins compare
 * lowercased scheme, lowercased host and `portOf`.
 */
#include "platform/foundation/urlsession/HTTPRedirection.h"

#include "platform/foundation/urlsession/URLDefaultPort.h"
#include "platform/swift/String.h"

namespace platform {
namespace {

// A URL without a scheme reads as "".
std::string loweredScheme(const URL& url) { return lowercased(url.scheme().value_or("")); }

bool sameOrigin(const URL& left, const URL& right) {
  const auto loweredHost = [](const URL& url) { return lowercased(url.host().value_or("")); };
  return loweredScheme(left) == loweredScheme(right) && loweredHost(left) == loweredHost(right) &&
         portOf(left) == portOf(right);
}

}  // namespace

std::optional<URLRequest> redirectedRequest(const URLRequest& request, int statusCode, const URL& target,
                                            RedirectFollower follower) {
  // A POST on 302 becomes a GET, a PUT on 302 stays a PUT, and a HEAD on 303 stays a HEAD.
  const bool becomesGet = (statusCode == 303 && request.httpMethod() != "HEAD") ||
                          ((statusCode == 301 || statusCode == 302) && request.httpMethod() == "POST");
  if (statusCode != 301 && statusCode != 302 && statusCode != 303 && statusCode != 307 && statusCode != 308) {
    return std::nullopt;
  }
  const bool session = follower == RedirectFollower::session;
  // A web page follows an https to http hop.
  if (session && loweredScheme(request.url()) == "https" && loweredScheme(target) == "http") {
    return std::nullopt;  // what went encrypted never continues in clear text
  }
  const bool crossesOrigin = !sameOrigin(request.url(), target);
  // A 307 POST with a body to another origin yields nil, while a 302 POST becomes a bodiless GET
  // and may cross.
  if (session && crossesOrigin && !becomesGet && request.httpBody()) {
    return std::nullopt;  // a body is meant for the server it was sent to
  }
  // Every header not removed below is carried to the target.
  URLRequest next = request;
  next.setURL(target);
  if (becomesGet) {
    next.setHTTPMethod("GET");
    next.setHTTPBody(std::nullopt);
    next.setValue(std::nullopt, "Content-Type");
    next.setValue(std::nullopt, "Content-Length");
  }
  if (crossesOrigin) {
    // Credentials are removed for both followers.
    next.setValue(std::nullopt, "Authorization");
    next.setValue(std::nullopt, "Cookie");
  }
  return next;
}

}  // namespace platform
