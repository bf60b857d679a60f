#pragma once

#include "platform/foundation/urlsession/transport/TransportTransfer.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <optional>

namespace platform::transport {

// Replaces OpenSSL's chain check for one request's new TLS connections: the
// server's chain becomes a SecTrust for the host as written in the URL, the
// owner decides (the session's delegate), and the handshake waits for it no
// longer than the request's timeout. libcurl's own host check stays off: on
// both roads, the owner's and the default one, the host check is ours.
// Used on the worker thread only.
class ServerTrustGate {
public:
  explicit ServerTrustGate(TransportTransfer& transfer);

  // Wire into the easy handle: CURLOPT_SSL_CTX_FUNCTION with this as data.
  static CURLcode onSslContext(CURL* easy, void* sslContext, void* gate);

  // The NSURLErrorDomain code for a refused chain; nil when none was refused.
  std::optional<long> refusal() const { return refusal_; }
  // When the last verdict arrived: waiting for it is not idleness.
  std::optional<std::chrono::steady_clock::time_point> lastVerdictTime() const { return lastVerdictTime_; }

private:
  static int verify(X509_STORE_CTX* storeContext, void* gate);
  bool decide(const SecTrustRef& trust);

  TransportTransfer& transfer_;
  std::optional<long> refusal_;
  std::optional<std::chrono::steady_clock::time_point> lastVerdictTime_;
};

}  // namespace platform::transport
