#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/urlsession/transport/CookieJar.h"
#include "platform/foundation/urlsession/transport/ResponseHeaderLines.h"
#include "platform/foundation/urlsession/transport/ServerTrustGate.h"
#include "platform/foundation/urlsession/transport/TransportTransfer.h"

namespace platform::transport {

// A libcurl easy handle made once with the session's fixed defaults (Accept
// */*, transparent decoding, the platform's User-Agent, HTTP/1.1, no proxy,
// no redirects followed, no TLS session resumed, the trust gate) and then
// loaded with one request after another: a load sets only what differs from
// request to request (URL, host mapping, method, headers, body, timeout) and
// collects the answer as it arrives, up to the request's body cap. Used on one thread at a time: a worker's,
// or the main thread.
class CurlEasyHandle {
public:
  explicit CurlEasyHandle(ServerTrustGate::Waiting trustWaiting);
  ~CurlEasyHandle();
  CurlEasyHandle(const CurlEasyHandle&) = delete;
  CurlEasyHandle& operator=(const CurlEasyHandle&) = delete;

  // Takes `transfer`'s request; nil when it can start, else why it cannot
  // (an NSURLErrorDomain code). When the request asks for cookies they are
  // kept in the jar it names, else in `engineCookies`, the engine's own.
  std::optional<long> load(const std::shared_ptr<TransportTransfer>& transfer,
                           const std::shared_ptr<CookieJar>& engineCookies);
  // Lets go of the transfer and what was collected; the handle stays ready.
  void unload();

  CURL* handle() const { return easy_; }
  const std::shared_ptr<TransportTransfer>& transfer() const { return transfer_; }
  ServerTrustGate& trustGate() { return trustGate_; }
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
  void setFixedOptions();
  std::optional<long> setHostMapping(const TransportRequest& request);
  void setMethodAndBody(const TransportRequest& request);
  void setHeaders(const TransportRequest& request);
  void touch() { lastActivity_ = std::chrono::steady_clock::now(); }

  CURL* easy_;
  ServerTrustGate trustGate_;
  std::shared_ptr<TransportTransfer> transfer_;
  // The cookie jar the handle is attached to; held, so that it outlives the attachment.
  std::shared_ptr<CookieJar> cookieJar_;
  curl_slist* headerList_ = nullptr;
  // The host, port and loopback port the connect-to list was made for.
  struct HostMapping {
    std::string host;
    std::uint16_t port = 0;
    std::optional<std::uint16_t> loopbackPort;
  };
  std::optional<HostMapping> hostMapping_;
  curl_slist* connectTo_ = nullptr;
  std::chrono::steady_clock::duration timeout_{};
  std::chrono::steady_clock::time_point lastActivity_;
  curl_off_t bytesSeen_ = 0;
  bool bodyTooLong_ = false;  // the answer passed the request's body cap
  ResponseHeaderLines responseHeaders_;
  Data responseBody_;
};

}  // namespace platform::transport
