/*
 * Runs one transfer at a time on its own multi handle and reusable easy handle. run loads the
 * request and turns refusals into failures. Otherwise it polls until libcurl finishes, the
 * transfer is cancelled or the idle deadline passes. A cancel handler wakes the poll, so a cancel
 * is seen within one loop.
 */
#include "platform/foundation/urlsession/transport/CurlMultiRunner.h"

#include <algorithm>
#include <chrono>

#include "platform/foundation/urlsession/URLError.h"

namespace platform::transport {
namespace {

constexpr auto kLongestPoll = std::chrono::milliseconds(50);

}  // namespace

CurlMultiRunner::CurlMultiRunner() : multi_(curl_multi_init()), easy_(ServerTrustGate::Waiting::untilAnswered) {}

CurlMultiRunner::~CurlMultiRunner() {
  if (multi_ != nullptr) {
    curl_multi_cleanup(multi_);
  }
}

void CurlMultiRunner::wake() {
  if (multi_ != nullptr) {
    curl_multi_wakeup(multi_);
  }
}

TransportResult CurlMultiRunner::run(const std::shared_ptr<TransportTransfer>& transfer,
                                     const std::shared_ptr<CookieJar>& engineCookies) {
  // Loaded even without a multi handle, so failure() has the transfer's URL and host.
  const std::optional<long> refusal = easy_.load(transfer, engineCookies);
  std::optional<TransportResult> outcome;
  if (multi_ == nullptr) {
    outcome = easy_.failure(NSURLErrorUnknown);
  } else if (refusal) {
    outcome = easy_.failure(*refusal);
  } else {
    // The handler holds the runner strongly, which requires the runner to be owned by a
    // shared_ptr.
    transfer->setCancelHandler([runner = shared_from_this()] { runner->wake(); });
    // Checked after the handler is installed, so a cancel that came earlier is still caught.
    if (transfer->isCancelled()) {
      outcome = easy_.failure(NSURLErrorCancelled);
    } else {
      outcome = perform(*transfer);
    }
  }
  easy_.unload();
  return std::move(*outcome);
}

TransportResult CurlMultiRunner::perform(const TransportTransfer& transfer) {
  std::optional<TransportResult> outcome;
  curl_multi_add_handle(multi_, easy_.handle());
  while (!outcome) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        outcome = easy_.result(message->data.result);
      }
    }
    if (outcome) {
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (transfer.isCancelled()) {
      outcome = easy_.failure(NSURLErrorCancelled);
    } else if (now >= easy_.idleDeadline()) {
      outcome = easy_.failure(NSURLErrorTimedOut);
    } else {
      // At most 50 ms, and one millisecond past the truncated remainder so the wake lands after
      // the deadline: 3.4 ms left waits 4 ms.
      const auto wait = std::min<std::chrono::steady_clock::duration>(kLongestPoll, easy_.idleDeadline() - now);
      const auto waitMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count() + 1;
      curl_multi_poll(multi_, nullptr, 0, static_cast<int>(waitMilliseconds), nullptr);
    }
  }
  curl_multi_remove_handle(multi_, easy_.handle());
  return std::move(*outcome);
}

}  // namespace platform::transport
