#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/URLSession.h"
#include "platform/foundation/urlsession/URLSessionTaskDelegate.h"
#include "platform/security/SecTrust.h"
#include "platform/swift/Result.h"

namespace platform {
namespace transport {
class TransportTransfer;
struct TransportResponse;
enum class TrustVerdict;
}  // namespace transport

// One request of a session, from resume() to its single completion on the
// delegate queue: the platform's URLSessionDataTask. It keeps itself (and its
// session) alive until the completion has run. Thread-safe.
class MORVIK_PLATFORM_EXPORT URLSessionDataTask : public std::enable_shared_from_this<URLSessionDataTask> {
public:
  enum class State { running, suspended, canceling, completed };

  // Starts the request; later calls do nothing.
  void resume();
  // Ends the request with NSURLErrorCancelled unless it has finished.
  void cancel();

  State state() const;
  std::uint64_t taskIdentifier() const { return taskIdentifier_; }
  const URLRequest& originalRequest() const { return *originalRequest_; }
  // The request on the wire now: after a redirect, the next hop's.
  URLRequest currentRequest() const;

  // Set before resume(); held until the task completes.
  void setDelegate(std::shared_ptr<URLSessionTaskDelegate> delegate);
  std::shared_ptr<URLSessionTaskDelegate> delegate() const;

private:
  friend class URLSession;

  URLSessionDataTask(std::shared_ptr<URLSession> session, std::uint64_t taskIdentifier, URLRequest request,
                     URLSession::DataTaskCompletionHandler completionHandler);

  // Sends `request` as the next hop, unless the task stopped running.
  void startHop(std::shared_ptr<const URLRequest> request);
  static void hopFinished(std::shared_ptr<URLSessionDataTask> task,
                          Result<transport::TransportResponse, NSError>&& result);
  // Puts the server's chain to the session's delegate: at once when asked on
  // the main thread (inside a handshake the main loop drives), else through
  // the delegate queue.
  void askServerTrust(SecTrustRef trust, std::function<void(transport::TrustVerdict)> answer);
  // The answer for the redirect `response`: follow it, or deliver it.
  static void redirect(std::shared_ptr<URLSessionDataTask> task, std::shared_ptr<HTTPURLResponse> response, Data body,
                       URLRequest next);
  // Posts the completion to the delegate queue, the first time only.
  static void deliver(std::shared_ptr<URLSessionDataTask> task, std::optional<Data> data,
                      std::shared_ptr<URLResponse> response, std::optional<NSError> error);
  static void deliverError(std::shared_ptr<URLSessionDataTask> task, long code);

  const std::shared_ptr<URLSession> session_;
  const std::uint64_t taskIdentifier_;
  // Shared with the current request until a redirect: a request is not copied
  // on its way to the wire but once, into the engine's terms.
  const std::shared_ptr<const URLRequest> originalRequest_;

  mutable std::mutex mutex_;
  State state_ = State::suspended;
  std::shared_ptr<const URLRequest> currentRequest_;
  int redirectCount_ = 0;
  std::shared_ptr<transport::TransportTransfer> transfer_;
  std::shared_ptr<URLSessionTaskDelegate> delegate_;
  URLSession::DataTaskCompletionHandler completionHandler_;
};

}  // namespace platform
