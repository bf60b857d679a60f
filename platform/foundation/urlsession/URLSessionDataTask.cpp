/*
 * Carries a data task through its hops. resume starts the first transfer. hopFinished turns the
 * transfer's result into an error, an answer or a redirect, and redirect either starts the next
 * hop at once or asks the task's delegate first. Trust questions from the transport go through
 * askServerTrust to the session's delegate. The task's state, current request, live transfer,
 * redirect count, delegate and completion handler are guarded by mutex_, which is never held
 * across a call into the engine or a delegate, and every ending passes through deliver, which
 * completes the task once.
 */
#include "platform/foundation/urlsession/URLSessionDataTask.h"

#include <atomic>
#include <utility>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/urlsession/HTTPRedirection.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLDefaultPort.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/transport/TransportEngine.h"
#include "platform/swift/FatalError.h"
#include "platform/swift/String.h"

namespace platform {
namespace {

// Counted after the first request: 16 redirects are followed, and the 17th ends the task with
// NSURLErrorHTTPTooManyRedirects.
constexpr int kMaximumRedirects = 16;

// Copies one hop into the engine's terms. A URL without a host gives an empty host, and a timeout
// of 0 or below becomes the 60-second default. The cookie jar is passed only when cookies are on
// and a shared storage is configured.
transport::TransportRequest transportRequest(const URLRequest& request, const URLSessionConfiguration& configuration) {
  transport::TransportRequest hop;
  hop.url = request.url().absoluteString();
  hop.host = request.url().host().value_or("");
  hop.port = portOf(request.url());
  hop.method = request.httpMethod();
  hop.headers = request.headerFields().fields();
  hop.body = request.httpBody();
  hop.timeout = request.timeoutInterval() > 0 ? request.timeoutInterval() : URLRequest::defaultTimeoutInterval;
  hop.cookies = configuration.httpShouldSetCookies;
  if (hop.cookies && configuration.httpCookieStorage) {
    hop.cookieJar = configuration.httpCookieStorage->jar();
  }
  hop.maximumBodyLength = configuration.maximumResponseBodyLength;
  return hop;
}

// Turns the delegate's disposition into the engine's verdict. useCredential accepts the chain only
// when a credential came with it and otherwise falls back to default evaluation; cancelling
// cancels the handshake.
transport::TrustVerdict verdictFor(URLSessionAuthChallengeDisposition disposition,
                                   const std::shared_ptr<URLCredential>& credential) {
  switch (disposition) {
    case URLSessionAuthChallengeDisposition::useCredential:
      return credential ? transport::TrustVerdict::accept : transport::TrustVerdict::evaluateByDefault;
    case URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge:
      return transport::TrustVerdict::cancel;
    case URLSessionAuthChallengeDisposition::performDefaultHandling:
    case URLSessionAuthChallengeDisposition::rejectProtectionSpace:
      break;
  }
  // Reached by default handling and rejectProtectionSpace, and by any value outside the
  // enumerators.
  return transport::TrustVerdict::evaluateByDefault;
}

}  // namespace

URLSessionDataTask::URLSessionDataTask(std::shared_ptr<URLSession> session, std::uint64_t taskIdentifier,
                                       URLRequest request, URLSession::DataTaskCompletionHandler completionHandler)
    : session_(std::move(session)),
      taskIdentifier_(taskIdentifier),
      originalRequest_(std::make_shared<const URLRequest>(std::move(request))),
      currentRequest_(originalRequest_),
      completionHandler_(std::move(completionHandler)) {}

void URLSessionDataTask::resume() {
  {
    std::lock_guard lock(mutex_);
    // Only a suspended task starts. startHop runs after the lock is released because it takes
    // mutex_ itself, and the mutex is not recursive.
    if (state_ != State::suspended) {
      return;
    }
    state_ = State::running;
  }
  startHop(originalRequest_);
}

void URLSessionDataTask::cancel() {
  std::shared_ptr<transport::TransportTransfer> transfer;
  {
    std::lock_guard lock(mutex_);
    // A second cancel, or one after completion, does nothing. The transfer is copied under the
    // lock so that its cancel runs outside it.
    if (state_ == State::canceling || state_ == State::completed) {
      return;
    }
    state_ = State::canceling;
    transfer = transfer_;
  }
  if (transfer) {
    transfer->cancel();  // its end comes back through hopFinished
  } else {
    deliverError(shared_from_this(), NSURLErrorCancelled);  // not started, or between hops
  }
}

URLSessionDataTask::State URLSessionDataTask::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

URLRequest URLSessionDataTask::currentRequest() const {
  std::lock_guard lock(mutex_);
  // A copy, so the caller keeps it after a redirect replaces currentRequest_.
  return *currentRequest_;
}

void URLSessionDataTask::setDelegate(std::shared_ptr<URLSessionTaskDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<URLSessionTaskDelegate> URLSessionDataTask::delegate() const {
  std::lock_guard lock(mutex_);
  return delegate_;
}

// The transfer is built before the lock is taken. If the task was cancelled in the meantime, the
// transfer is dropped unstarted, and its strong reference to the task goes with it.
void URLSessionDataTask::startHop(std::shared_ptr<const URLRequest> request) {
  // The trust callback holds the task weakly, so only the finish callback keeps the task alive.
  const std::weak_ptr<URLSessionDataTask> weakSelf = weak_from_this();
  auto transfer = std::make_shared<transport::TransportTransfer>(
      transportRequest(*request, session_->configuration()),
      [weakSelf](SecTrustRef trust, std::function<void(transport::TrustVerdict)> answer) {
        if (const auto self = weakSelf.lock()) {
          self->askServerTrust(std::move(trust), std::move(answer));
        } else {
          // With the task gone, the handshake is cancelled rather than evaluated.
          answer(transport::TrustVerdict::cancel);
        }
      },
      // The transfer holds the task until it ends; the task leaves through hopFinished.
      [self = shared_from_this()](transport::TransportResult result) mutable {
        hopFinished(std::move(self), std::move(result));
      });
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::running) {
      return;  // cancelled while the hop was being decided: nothing more goes out
    }
    // currentRequest_ changes only when the hop really goes out, so currentRequest() and trust
    // challenges name this hop.
    currentRequest_ = std::move(request);
    transfer_ = transfer;
  }
  // Started outside the lock, since the engine's callbacks re-enter the task through paths that
  // take mutex_.
  session_->engine().start(transfer);
}

void URLSessionDataTask::askServerTrust(SecTrustRef trust, std::function<void(transport::TrustVerdict)> answer) {
  const std::shared_ptr<URLSessionDelegate>& delegate = session_->delegate();
  // Without a session delegate, the engine judges the chain by its default rules.
  if (!delegate) {
    answer(transport::TrustVerdict::evaluateByDefault);
    return;
  }
  std::shared_ptr<const URLRequest> request;
  {
    std::lock_guard lock(mutex_);
    request = currentRequest_;  // the hop whose connection asks
  }
  const URL& url = request->url();
  URLProtectionSpace space(url.host().value_or(""), portOf(url), lowercased(url.scheme().value_or("")),
                           NSURLAuthenticationMethodServerTrust, std::move(trust));
  // The operation copies the session and the delegate, so both live until it runs even if the task
  // has ended by then.
  auto ask = [session = session_, delegate, space = std::move(space), answer = std::move(answer)] {
    // The flag is shared by every copy of the handler, so a second call from any copy is caught
    // and stops the process.
    auto called = std::make_shared<std::atomic<bool>>(false);
    delegate->urlSessionDidReceiveChallenge(
        *session, URLAuthenticationChallenge(space),
        [called, answer](URLSessionAuthChallengeDisposition disposition, std::shared_ptr<URLCredential> credential) {
          if (called->exchange(true)) {
            fatalError("URLSession: the completion handler of a challenge was called more than once");
          }
          answer(verdictFor(disposition, credential));
        });
  };
  if (MainLoop::shared().isMainThread()) {
    ask();  // the main thread is the delegate queue's, and its handshake cannot wait for a turn
  } else {
    session_->delegateQueue()->addOperation(std::move(ask));
  }
}

// Runs when a transfer ends. Clearing transfer_ makes a later cancel find no transfer. A task
// already canceling reports NSURLErrorCancelled whatever the transfer returned, even a full
// answer. Otherwise a transport failure is delivered as it is, and an answer becomes an
// HTTPURLResponse for this hop's URL, not the original one.
void URLSessionDataTask::hopFinished(std::shared_ptr<URLSessionDataTask> task, transport::TransportResult&& result) {
  bool cancelled = false;
  std::shared_ptr<const URLRequest> request;
  {
    std::lock_guard lock(task->mutex_);
    task->transfer_.reset();
    cancelled = task->state_ == State::canceling;
    request = task->currentRequest_;
  }
  if (cancelled) {
    deliverError(std::move(task), NSURLErrorCancelled);
    return;
  }
  if (result.isFailure()) {
    deliver(std::move(task), std::nullopt, nullptr, std::move(result).error());
    return;
  }
  transport::TransportResponse answer = std::move(result).value();
  auto response =
      std::make_shared<HTTPURLResponse>(request->url(), static_cast<int>(answer.statusCode), std::move(answer.headers));
  std::optional<URLRequest> next;
  // A redirect is followed only if the engine saw one, the answer has a Location that resolves
  // against the hop's URL, and redirectedRequest gives a request. Otherwise the 3xx answer and its
  // body are delivered as the result.
  if (answer.redirectURL) {
    // The target as the server wrote it, resolved by the platform's rules:
    // libcurl's own resolution rewrites it (an empty path becomes "/"), and
    // an app's callback URL must arrive as sent.
    const std::optional<std::string> location = response->value("Location");
    if (const std::optional<URL> target = location ? URL::fromString(*location, request->url()) : std::nullopt) {
      next = redirectedRequest(*request, response->statusCode(), *target);
    }
  }
  if (!next) {
    deliver(std::move(task), std::move(answer.body), std::move(response), std::nullopt);
  } else {
    redirect(std::move(task), std::move(response), std::move(answer.body), std::move(*next));
  }
}

void URLSessionDataTask::redirect(std::shared_ptr<URLSessionDataTask> task, std::shared_ptr<HTTPURLResponse> response,
                                  Data body, URLRequest next) {
  bool tooMany = false;
  {
    std::lock_guard lock(task->mutex_);
    // With redirectCount_ at 16, this increment makes 17 and fails the task.
    tooMany = ++task->redirectCount_ > kMaximumRedirects;
  }
  if (tooMany) {
    deliverError(std::move(task), NSURLErrorHTTPTooManyRedirects);
    return;
  }
  const std::shared_ptr<URLSessionTaskDelegate> delegate = task->delegate();
  if (!delegate) {
    // Without a task delegate, the next hop starts at once, on the thread that ended the last one.
    task->startHop(std::make_shared<const URLRequest>(std::move(next)));
    return;
  }
  const std::shared_ptr<OperationQueue>& queue = task->session_->delegateQueue();
  // The delegate sees the response and the proposed request on the delegate queue. The task moves
  // into the operation, and the handler copies it, so the task lives for as long as the delegate
  // keeps the handler.
  queue->addOperation([task = std::move(task), delegate, response, body = std::move(body), next = std::move(next)] {
    auto called = std::make_shared<std::atomic<bool>>(false);
    delegate->willPerformHTTPRedirection(
        *task, *response, next, [task, called, response, body](std::optional<URLRequest> request) {
          if (called->exchange(true)) {
            fatalError("URLSession: the completion handler of a redirect was called more than once");
          }
          // Whatever request the delegate passes becomes the next hop, and startHop drops it if
          // the task was cancelled meanwhile. nullopt makes the redirect answer and its body the
          // result.
          if (request) {
            task->startHop(std::make_shared<const URLRequest>(std::move(*request)));
          } else {
            deliver(task, body, response, std::nullopt);
          }
        });
  });
}

// The error names currentRequest_: the original request before any hop, else the hop last started,
// so a cancel on the second hop reports the second URL.
void URLSessionDataTask::deliverError(std::shared_ptr<URLSessionDataTask> task, long code) {
  std::shared_ptr<const URLRequest> request;
  {
    std::lock_guard lock(task->mutex_);
    request = task->currentRequest_;
  }
  NSError error = makeURLError(code, request->url().absoluteString(), request->url().host().value_or(""));
  deliver(std::move(task), std::nullopt, nullptr, std::move(error));
}

// The first call wins: the task is marked completed under the lock and its handler is taken out,
// so a racing cancel and a transfer's end deliver only once. The posted operation holds the task,
// and through it the session, until the completion has run. The delegate taken out is released
// when this function returns, outside the lock.
void URLSessionDataTask::deliver(std::shared_ptr<URLSessionDataTask> task, std::optional<Data> data,
                                 std::shared_ptr<URLResponse> response, std::optional<NSError> error) {
  URLSession::DataTaskCompletionHandler completionHandler;
  std::shared_ptr<URLSessionTaskDelegate> delegate;
  {
    std::lock_guard lock(task->mutex_);
    if (task->state_ == State::completed) {
      return;
    }
    task->state_ = State::completed;
    completionHandler = std::move(task->completionHandler_);
    // A delegate may keep a redirect's answer handler, which holds the task:
    // a finished task lets go of its delegate, so the two never hold each other.
    delegate = std::move(task->delegate_);
  }
  const std::shared_ptr<OperationQueue>& queue = task->session_->delegateQueue();
  queue->addOperation([task = std::move(task), completionHandler = std::move(completionHandler), data = std::move(data),
                       response = std::move(response), error = std::move(error)]() mutable {
    // A task made with an empty std::function still completes, but nothing is called.
    if (completionHandler) {
      completionHandler(std::move(data), std::move(response), std::move(error));
    }
  });
}

}  // namespace platform
