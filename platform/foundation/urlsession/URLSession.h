#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/urlsession/URLRequest.h"
#include "platform/foundation/urlsession/URLResponse.h"
#include "platform/foundation/urlsession/URLSessionConfiguration.h"
#include "platform/foundation/urlsession/URLSessionDelegate.h"

namespace platform {

class URLSessionDataTask;
namespace transport {
class TransportEngine;
}

// Runs HTTP(S) requests as data tasks: the platform's URLSession over
// libcurl, on worker threads or, when the configuration asks, on the main
// thread. Every completion and every delegate call runs on the delegate
// queue (the main queue). Each new TLS connection is put to the delegate as a
// server-trust challenge; connections are reused between requests to a host,
// never across sessions, and TLS sessions are never resumed, so every new
// connection is verified. Redirects are followed by the session (up to 16),
// each hop a request of its own, but never from https to plain http nor with
// a body to another origin: such a redirect is the answer.
//
// Thread-safe. Held by std::shared_ptr; the session holds its delegate
// strongly, and each running task holds the session.
class MORVIK_PLATFORM_EXPORT URLSession : public std::enable_shared_from_this<URLSession> {
public:
  // (Data?, URLResponse?, Error?): data and an HTTPURLResponse on an answer
  // (any status), else the NSURLErrorDomain error.
  using DataTaskCompletionHandler = std::function<void(std::optional<Data> data, std::shared_ptr<URLResponse> response,
                                                       std::optional<NSError> error)>;

  // `URLSession(configuration:delegate:delegateQueue:)`; a nil queue is the main queue.
  static std::shared_ptr<URLSession> make(URLSessionConfiguration configuration,
                                          std::shared_ptr<URLSessionDelegate> delegate = nullptr,
                                          std::shared_ptr<OperationQueue> delegateQueue = nullptr);
  ~URLSession();

  // A task that starts with resume(); its completion runs once.
  std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataTaskCompletionHandler completionHandler);
  std::shared_ptr<URLSessionDataTask> dataTask(URL url, DataTaskCompletionHandler completionHandler);

  const URLSessionConfiguration& configuration() const { return configuration_; }
  const std::shared_ptr<URLSessionDelegate>& delegate() const { return delegate_; }
  const std::shared_ptr<OperationQueue>& delegateQueue() const { return delegateQueue_; }

private:
  friend class URLSessionDataTask;

  URLSession(URLSessionConfiguration configuration, std::shared_ptr<URLSessionDelegate> delegate,
             std::shared_ptr<OperationQueue> delegateQueue);

  transport::TransportEngine& engine() { return *engine_; }

  const URLSessionConfiguration configuration_;
  const std::shared_ptr<URLSessionDelegate> delegate_;
  const std::shared_ptr<OperationQueue> delegateQueue_;
  std::atomic<std::uint64_t> nextTaskIdentifier_{1};
  const std::unique_ptr<transport::TransportEngine> engine_;  // last: what it runs ends before the rest goes
};

}  // namespace platform
