#include "platform/foundation/urlsession/HTTPRedirection.h"

#include "platform/foundation/urlsession/URLDefaultPort.h"
#include "platform/swift/String.h"

namespace platform {
namespace {

bool sameOrigin(const URL& left, const URL& right) {
  const auto lowered = [](const std::optional<std::string>& text) { return lowercased(text.value_or("")); };
  return lowered(left.scheme()) == lowered(right.scheme()) && lowered(left.host()) == lowered(right.host()) &&
         portOf(left) == portOf(right);
}

}  // namespace

std::optional<URLRequest> redirectedRequest(const URLRequest& request, int statusCode, const URL& target) {
  const bool becomesGet = (statusCode == 303 && request.httpMethod() != "HEAD") ||
                          ((statusCode == 301 || statusCode == 302) && request.httpMethod() == "POST");
  if (statusCode != 301 && statusCode != 302 && statusCode != 303 && statusCode != 307 && statusCode != 308) {
    return std::nullopt;
  }
  URLRequest next = request;
  next.setURL(target);
  if (becomesGet) {
    next.setHTTPMethod("GET");
    next.setHTTPBody(std::nullopt);
    next.setValue(std::nullopt, "Content-Type");
    next.setValue(std::nullopt, "Content-Length");
  }
  if (!sameOrigin(request.url(), target)) {
    next.setValue(std::nullopt, "Authorization");
    next.setValue(std::nullopt, "Cookie");
  }
  return next;
}

}  // namespace platform
