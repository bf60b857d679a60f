#pragma once

#include "platform/foundation/urlsession/transport/ServerTrustGate.h"
#include "platform/foundation/urlsession/transport/TransportTransfer.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>

namespace platform::transport {

// One request as a libcurl easy handle: exactly the given method, headers and
// body, the session's fixed defaults (Accept */*, transparent decoding, the
// platform's User-Agent, HTTP/1.1, no proxy, no redirects followed), the
// trust gate, the host map, and the answer collected as it arrives. Lives on
// one worker thread.
class CurlEasyTransfer {
public:
  // `cookieShare` is the pool's cookie store, used when the request asks for cookies.
  CurlEasyTransfer(TransportTransfer& transfer, CURLSH* cookieShare);
  ~CurlEasyTransfer();
  CurlEasyTransfer(const CurlEasyTransfer&) = delete;
  CurlEasyTransfer& operator=(const CurlEasyTransfer&) = delete;

  // Why the request cannot start (an NSURLErrorDomain code); nil when it can.
  std::optional<long> refusalBeforeStart() const { return refusalBeforeStart_; }
  CURL* handle() const { return easy_; }
  // When the request has been silent for its whole timeout.
  std::chrono::steady_clock::time_point idleDeadline() const;
  // The outcome once libcurl finished the transfer with `code`; once.
  TransportResult result(CURLcode code);
  // The outcome for a request that ends before or without libcurl.
  TransportResult failure(long urlErrorCode) const;

private:
  static std::size_t onHeader(char* bytes, std::size_t size, std::size_t count, void* self);
  static std::size_t onBody(char* bytes, std::size_t size, std::size_t count, void* self);
  static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                        curl_off_t uploaded);
  void configure(CURLSH* cookieShare);
  void touch() { lastActivity_ = std::chrono::steady_clock::now(); }

  TransportTransfer& transfer_;
  CURL* easy_;
  curl_slist* headerList_ = nullptr;
  curl_slist* connectTo_ = nullptr;
  ServerTrustGate trustGate_;
  std::chrono::steady_clock::duration timeout_;
  std::chrono::steady_clock::time_point lastActivity_;
  curl_off_t bytesSeen_ = 0;
  std::optional<long> refusalBeforeStart_;
  HeaderList responseHeaders_;
  Data responseBody_;
};

}  // namespace platform::transport
