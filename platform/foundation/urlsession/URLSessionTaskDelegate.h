#pragma once

#include <functional>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLRequest.h"

namespace platform {

class URLSessionDataTask;

// A task's own delegate (`task.delegate`): here it sees every redirect before
// it is followed, as a web view must. Calls run on the session's delegate
// queue; the task holds its delegate strongly.
class MORVIK_PLATFORM_EXPORT URLSessionTaskDelegate {
public:
  virtual ~URLSessionTaskDelegate() = default;

  // `urlSession(_:task:willPerformHTTPRedirection:newRequest:completionHandler:)`:
  // answer the request to follow (`newRequest`, changed, or another), or nil
  // to take the redirect itself as the answer. Call the handler once, from
  // any thread. By default the redirect is followed.
  virtual void willPerformHTTPRedirection(URLSessionDataTask& task, const HTTPURLResponse& response,
                                          const URLRequest& newRequest,
                                          std::function<void(std::optional<URLRequest>)> completionHandler);
};

}  // namespace platform
