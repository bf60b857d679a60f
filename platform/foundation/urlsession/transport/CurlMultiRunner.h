#pragma once

#include <curl/curl.h>

#include <memory>

#include "platform/foundation/urlsession/transport/CurlEasyHandle.h"
#include "platform/foundation/urlsession/transport/TransportTransfer.h"

namespace platform::transport {

// A worker's libcurl multi handle and easy handle: runs one transfer at a
// time to its end and keeps the connections it opened for the next ones.
// Polls at least every 50 ms, which gives millisecond idle timeouts and
// prompt cancels.
// Thread-compatible (one worker thread); wake() is thread-safe. Always held by
// a shared_ptr, so a late cancel can still wake it.
class CurlMultiRunner : public std::enable_shared_from_this<CurlMultiRunner> {
public:
  CurlMultiRunner();
  ~CurlMultiRunner();
  CurlMultiRunner(const CurlMultiRunner&) = delete;
  CurlMultiRunner& operator=(const CurlMultiRunner&) = delete;

  // Runs `transfer` on this thread to its outcome; the caller finishes it.
  TransportResult run(const std::shared_ptr<TransportTransfer>& transfer,
                      const std::shared_ptr<CookieJar>& engineCookies);

private:
  void wake();
  TransportResult perform(const TransportTransfer& transfer);

  CURLM* multi_;
  CurlEasyHandle easy_;
};

}  // namespace platform::transport
