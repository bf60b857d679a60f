#include "platform/foundation/urlsession/URLSession.h"

#include "platform/foundation/urlsession/URLSessionDataTask.h"

#include <utility>

namespace platform {

URLSession::URLSession(URLSessionConfiguration configuration, std::shared_ptr<URLSessionDelegate> delegate,
                       std::shared_ptr<OperationQueue> delegateQueue)
    : configuration_(configuration),
      delegate_(std::move(delegate)),
      delegateQueue_(delegateQueue ? std::move(delegateQueue) : OperationQueue::main()),
      pool_(transport::TransportPool::Limits{16, configuration.httpMaximumConnectionsPerHost}) {}

std::shared_ptr<URLSession> URLSession::make(URLSessionConfiguration configuration,
                                             std::shared_ptr<URLSessionDelegate> delegate,
                                             std::shared_ptr<OperationQueue> delegateQueue) {
  return std::shared_ptr<URLSession>(new URLSession(configuration, std::move(delegate), std::move(delegateQueue)));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request,
                                                         DataTaskCompletionHandler completionHandler) {
  return std::shared_ptr<URLSessionDataTask>(new URLSessionDataTask(
      shared_from_this(), nextTaskIdentifier_++, std::move(request), std::move(completionHandler)));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URL url, DataTaskCompletionHandler completionHandler) {
  return dataTask(URLRequest(std::move(url)), std::move(completionHandler));
}

}  // namespace platform
