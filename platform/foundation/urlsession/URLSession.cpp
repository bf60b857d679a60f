/*
 * Creates sessions and their data tasks. Construction chooses the transport engine from the
 * configuration: a main-loop engine when requestsOnMainLoop is set, else a worker pool, both
 * capped at 16 connections in all and httpMaximumConnectionsPerHost per host. Each task gets an
 * identifier from an atomic counter and holds its session through shared_from_this, so a session
 * must be owned by a std::shared_ptr before dataTask is called, which make ensures.
 */
#include "platform/foundation/urlsession/URLSession.h"

#include <utility>

#include "platform/foundation/urlsession/URLSessionDataTask.h"
#include "platform/foundation/urlsession/transport/MainLoopTransport.h"
#include "platform/foundation/urlsession/transport/TransportEngine.h"
#include "platform/foundation/urlsession/transport/TransportPool.h"

namespace platform {
namespace {

// The cap on open connections across all hosts, the same for both engines.
constexpr std::size_t kMaximumConnections = 16;

std::unique_ptr<transport::TransportEngine> makeEngine(const URLSessionConfiguration& configuration) {
  if (configuration.requestsOnMainLoop) {
    return std::make_unique<transport::MainLoopTransport>(
        transport::MainLoopTransport::Limits{kMaximumConnections, configuration.httpMaximumConnectionsPerHost});
  }
  return std::make_unique<transport::TransportPool>(
      transport::TransportPool::Limits{kMaximumConnections, configuration.httpMaximumConnectionsPerHost});
}

}  // namespace

URLSession::URLSession(URLSessionConfiguration configuration, std::shared_ptr<URLSessionDelegate> delegate,
                       std::shared_ptr<OperationQueue> delegateQueue)
    : configuration_(configuration),
      delegate_(std::move(delegate)),
      delegateQueue_(delegateQueue ? std::move(delegateQueue) : OperationQueue::main()),
      engine_(makeEngine(configuration)) {}

URLSession::~URLSession() = default;

std::shared_ptr<URLSession> URLSession::make(URLSessionConfiguration configuration,
                                             std::shared_ptr<URLSessionDelegate> delegate,
                                             std::shared_ptr<OperationQueue> delegateQueue) {
  // Plain new because the constructor is private, which std::make_shared cannot reach; the
  // shared_ptr owner must exist before dataTask calls shared_from_this.
  return std::shared_ptr<URLSession>(new URLSession(configuration, std::move(delegate), std::move(delegateQueue)));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request,
                                                         DataTaskCompletionHandler completionHandler) {
  // The post-increment on the atomic counter gives each task of this session its own identifier,
  // 1, 2, 3 and so on, even when tasks are made on several threads at once. The task starts
  // suspended: nothing is sent until resume.
  return std::shared_ptr<URLSessionDataTask>(new URLSessionDataTask(shared_from_this(), nextTaskIdentifier_++,
                                                                    std::move(request), std::move(completionHandler)));
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URL url, DataTaskCompletionHandler completionHandler) {
  // The request gets method GET, the protocol cache policy and the 60-second timeout.
  return dataTask(URLRequest(std::move(url)), std::move(completionHandler));
}

}  // namespace platform
