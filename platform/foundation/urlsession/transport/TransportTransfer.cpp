/*
 * Keeps one request's shared state under a single mutex: its cancellation, the trust questions put
 * to the owner, and the single delivery of its outcome. Each handler is copied out under the lock
 * and run only after the lock is released, so a handler may call back into the transfer. A trust
 * answer is matched to its question by a counter and reaches the transfer through a weak
 * reference. askServerTrust blocks on the condition variable; verdictWithoutWaiting instead
 * records the answer against the chain and reports it through the late-verdict handler.
 */
#include "platform/foundation/urlsession/transport/TransportTransfer.h"

#include <memory>
#include <utility>

namespace platform::transport {

TransportTransfer::TransportTransfer(TransportRequest request, TrustQuestion trustQuestion,
                                     TransportCompletion completion)
    : request_(std::move(request)), trustQuestion_(std::move(trustQuestion)), completion_(std::move(completion)) {}

void TransportTransfer::cancel() {
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    // Only the first cancel before finish runs the handler; a second call, or a call after finish,
    // does nothing.
    if (cancelled_ || finished_) {
      return;
    }
    cancelled_ = true;
    handler = cancelHandler_;
  }
  // Wakes a waiting askServerTrust, whose wait also ends on cancelled_.
  changed_.notify_all();
  if (handler) {
    handler();
  }
}

bool TransportTransfer::isCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void TransportTransfer::setCancelHandler(std::function<void()> handler) {
  {
    std::lock_guard lock(mutex_);
    // If cancel came first, the handler is not stored but run at once outside the lock, so the
    // engine's new holder still learns of the cancel.
    if (!cancelled_) {
      cancelHandler_ = std::move(handler);
      return;
    }
  }
  if (handler) {
    handler();
  }
}

std::optional<TrustVerdict> TransportTransfer::askServerTrust(const SecTrustRef& trust,
                                                              std::chrono::steady_clock::time_point deadline) {
  TrustQuestion question;
  unsigned number = 0;
  {
    std::lock_guard lock(mutex_);
    if (cancelled_ || !trustQuestion_) {
      return std::nullopt;
    }
    // A verdict left over from an earlier question must not answer this one.
    verdict_.reset();
    number = ++questionNumber_;
    question = trustQuestion_;
  }
  // The answer may come after the transfer is gone, or after it stopped
  // waiting: then it is dropped.
  question(trust, [weakSelf = weak_from_this(), number](TrustVerdict verdict) {
    const auto self = weakSelf.lock();
    if (!self) {
      return;
    }
    {
      std::lock_guard lock(self->mutex_);
      // Only the first answer to the current question counts. For example, the answer tagged 2 is
      // dropped once the wait for question 2 has moved the counter to 3.
      if (number != self->questionNumber_ || self->verdict_) {
        return;
      }
      self->verdict_ = verdict;
    }
    self->changed_.notify_all();
  });
  std::unique_lock lock(mutex_);
  changed_.wait_until(lock, deadline, [this] { return verdict_.has_value() || cancelled_; });
  ++questionNumber_;  // from now on, answers to this question go unheard
  // On timeout verdict_ is still empty, so nil comes back; a cancel wins even over an answer that
  // is already in.
  return cancelled_ ? std::nullopt : verdict_;
}

std::optional<TrustVerdict> TransportTransfer::verdictWithoutWaiting(const SecTrustRef& trust) {
  // Chains are compared by their DER bytes, so a new trust object for the same certificates reuses
  // the recorded verdict without asking again.
  std::vector<Data> chain;
  for (const SecCertificateRef& certificate : trust->certificates()) {
    chain.push_back(certificate->derData());
  }
  TrustQuestion question;
  unsigned number = 0;
  {
    std::lock_guard lock(mutex_);
    if (cancelled_ || !trustQuestion_) {
      // When cancelled, or with no one to ask, the handshake is refused outright rather than left
      // pending.
      return TrustVerdict::cancel;
    }
    if (recordedVerdict_ && chain == askedChain_) {
      return recordedVerdict_;
    }
    number = ++questionNumber_;
    askedChain_ = std::move(chain);
    recordedVerdict_.reset();
    // A late answer still awaited for an earlier chain is given up together with that question.
    awaitingLateVerdict_ = false;
    question = trustQuestion_;
  }
  // The answer may come after the transfer is gone, or to a question asked
  // again since: then it is dropped.
  question(trust, [weakSelf = weak_from_this(), number](TrustVerdict verdict) {
    const auto self = weakSelf.lock();
    if (!self) {
      return;
    }
    std::function<void()> lateVerdict;
    {
      std::lock_guard lock(self->mutex_);
      if (number != self->questionNumber_ || self->recordedVerdict_) {
        return;
      }
      self->recordedVerdict_ = verdict;
      if (self->awaitingLateVerdict_) {
        lateVerdict = self->lateVerdict_;
      }
    }
    if (lateVerdict) {
      lateVerdict();
    }
  });
  std::lock_guard lock(mutex_);
  // The owner answered synchronously inside question(), so the verdict is returned now and no late
  // handler is armed.
  if (number == questionNumber_ && recordedVerdict_) {
    return recordedVerdict_;
  }
  // From here on, the answer runs lateVerdict_ on the answering thread when it comes.
  awaitingLateVerdict_ = true;
  return std::nullopt;
}

void TransportTransfer::setLateVerdictHandler(std::function<void()> lateVerdict) {
  bool cameAlready = false;
  {
    std::lock_guard lock(mutex_);
    if (finished_) {
      return;
    }
    lateVerdict_ = lateVerdict;
    // The answer may have come before this handler was set; in that case the handler runs here at
    // once.
    cameAlready = awaitingLateVerdict_ && recordedVerdict_.has_value();
  }
  if (cameAlready) {
    lateVerdict();
  }
}

void TransportTransfer::finish(TransportResult result) {
  TransportCompletion completion;
  TrustQuestion question;
  std::function<void()> lateVerdict;
  {
    std::lock_guard lock(mutex_);
    if (finished_) {
      return;
    }
    // The completion, the trust question and the late handler are moved out, so the transfer holds
    // none of them after finishing.
    finished_ = true;
    completion = std::move(completion_);
    question = std::move(trustQuestion_);
    lateVerdict = std::move(lateVerdict_);
    cancelHandler_ = nullptr;
  }
  question = nullptr;  // before the completion, which may release the owner
  lateVerdict = nullptr;
  if (completion) {
    completion(std::move(result));
  }
}

}  // namespace platform::transport
