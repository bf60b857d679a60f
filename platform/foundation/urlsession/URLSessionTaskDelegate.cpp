/*
 * Follows every redirect by default: the callback answers at once with the proposed request,
 * unchanged.
 */
#include "platform/foundation/urlsession/URLSessionTaskDelegate.h"

namespace platform {

void URLSessionTaskDelegate::willPerformHTTPRedirection(
    URLSessionDataTask&, const HTTPURLResponse&, const URLRequest& newRequest,
    std::function<void(std::optional<URLRequest>)> completionHandler) {
  completionHandler(newRequest);
}

}  // namespace platform
