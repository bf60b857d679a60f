#pragma once

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <optional>

#include "platform/foundation/urlsession/transport/TransportTransfer.h"

namespace platform::transport {

// Replaces OpenSSL's chain check for one request's new TLS connections: the
// server's chain becomes a SecTrust for the host as written in the URL and
// the owner decides (the session's delegate). libcurl's own host check stays
// off: on both roads, the owner's and the default one, the host check is ours.
//
// On a worker the handshake waits for the verdict, no longer than the
// request's timeout. On the main thread it cannot: when the verdict is not
// known at once, the handshake fails, `awaitsVerdict` says so, and the engine
// connects again once the verdict is in (it is recorded for the chain).
// Belongs to one easy handle; used on its thread only.
class ServerTrustGate {
public:
  enum class Waiting { untilAnswered, never };

  explicit ServerTrustGate(Waiting waiting) : waiting_(waiting) {}

  // Wire into the easy handle: CURLOPT_SSL_CTX_FUNCTION with this as data.
  static CURLcode onSslContext(CURL* easy, void* sslContext, void* gate);

  // Serves `transfer` from now on, with nothing refused yet.
  void begin(TransportTransfer& transfer);
  // Before connecting again for a verdict that has come.
  void resumeWithVerdict() { awaitsVerdict_ = false; }

  // The NSURLErrorDomain code for a refused chain; nil when none was refused.
  std::optional<long> refusal() const { return refusal_; }
  // Whether the last handshake failed only because the verdict is to come.
  bool awaitsVerdict() const { return awaitsVerdict_; }
  // When the last verdict arrived, or was asked for without waiting:
  // waiting for it is not idleness.
  std::optional<std::chrono::steady_clock::time_point> lastVerdictTime() const { return lastVerdictTime_; }

private:
  static int verify(X509_STORE_CTX* storeContext, void* gate);
  bool decide(const SecTrustRef& trust);
  std::optional<TrustVerdict> verdictFor(const SecTrustRef& trust);

  const Waiting waiting_;
  TransportTransfer* transfer_ = nullptr;
  std::optional<long> refusal_;
  bool awaitsVerdict_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastVerdictTime_;
};

}  // namespace platform::transport
