/*
 * Puts the owner in place of OpenSSL's chain check. onSslContext installs verify on each new
 * connection's context; verify turns the peer's chain into a SecTrust for the request's host;
 * decide maps the owner's verdict to pass or fail. A refusal is kept in refusal_. With
 * Waiting::never, an unknown verdict sets awaitsVerdict_ so the request can wait and connect
 * again. begin resets this state before each request.
 */
#include "platform/foundation/urlsession/transport/ServerTrustGate.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <vector>

#include "platform/foundation/urlsession/URLError.h"

namespace platform::transport {

// Clears every result of the previous request, so a reused gate reports nothing stale.
void ServerTrustGate::begin(TransportTransfer& transfer) {
  transfer_ = &transfer;
  refusal_.reset();
  awaitsVerdict_ = false;
  lastVerdictTime_.reset();
}

CURLcode ServerTrustGate::onSslContext(CURL*, void* sslContext, void* gate) {
  // libcurl makes an SSL_CTX per connection, so the gate seen here belongs
  // to the request that opens the connection.
  auto* context = static_cast<SSL_CTX*>(sslContext);
  SSL_CTX_set_cert_verify_callback(context, &ServerTrustGate::verify, gate);
  SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);  // a chain is decided once per connection
  return CURLE_OK;
}

int ServerTrustGate::verify(X509_STORE_CTX* storeContext, void* gate) {
  auto* self = static_cast<ServerTrustGate*>(gate);
  // The peer's chain as sent, leaf first.
  STACK_OF(X509)* chain = X509_STORE_CTX_get0_untrusted(storeContext);
  std::vector<SecCertificateRef> certificates;
  // Certificates that fromNative cannot convert are dropped rather than refused. A null chain
  // gives an empty list.
  for (int index = 0; chain != nullptr && index < sk_X509_num(chain); ++index) {
    if (auto certificate = SecCertificate::fromNative(sk_X509_value(chain, index))) {
      certificates.push_back(std::move(certificate));
    }
  }
  SecTrustRef trust;
  const TransportRequest& request = self->transfer_->request();
  if (SecTrustCreateWithCertificates(std::move(certificates), {SecPolicyCreateSSL(true, request.host)}, &trust) !=
      errSecSuccess) {
    self->refusal_ = NSURLErrorServerCertificateUntrusted;
  } else if (self->decide(trust)) {
    X509_STORE_CTX_set_error(storeContext, X509_V_OK);  // libcurl reads it back after the handshake
    return 1;
  }
  // Reached on a failed SecTrust creation, on a refusal, or on a verdict still to come. libcurl
  // then fails the handshake.
  X509_STORE_CTX_set_error(storeContext, X509_V_ERR_APPLICATION_VERIFICATION);
  return 0;
}

std::optional<TrustVerdict> ServerTrustGate::verdictFor(const SecTrustRef& trust) {
  // Here a missing verdict is not a refusal: refusal_ stays empty and awaitsVerdict_ marks the
  // handshake for a retry.
  if (waiting_ == Waiting::never) {
    std::optional<TrustVerdict> verdict = transfer_->verdictWithoutWaiting(trust);
    lastVerdictTime_ = std::chrono::steady_clock::now();
    awaitsVerdict_ = !verdict;
    return verdict;
  }
  // The timeout is in seconds as a double. For example, 2.5 becomes a deadline 2500 ms after now.
  const auto timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(transfer_->request().timeout));
  const std::optional<TrustVerdict> verdict =
      transfer_->askServerTrust(trust, std::chrono::steady_clock::now() + timeout);
  lastVerdictTime_ = std::chrono::steady_clock::now();
  if (!verdict) {
    refusal_ = transfer_->isCancelled() ? NSURLErrorCancelled : NSURLErrorTimedOut;
  }
  return verdict;
}

bool ServerTrustGate::decide(const SecTrustRef& trust) {
  const std::optional<TrustVerdict> verdict = verdictFor(trust);
  if (!verdict) {
    return false;
  }
  switch (*verdict) {
    case TrustVerdict::accept:
      return true;
    case TrustVerdict::evaluateByDefault: {
      // The system's roots and the host, whatever the delegate did to the trust.
      SecTrustRef fresh;
      SecTrustCreateWithCertificates(trust->certificates(), {SecPolicyCreateSSL(true, transfer_->request().host)},
                                     &fresh);
      if (SecTrustEvaluateWithError(fresh, nullptr)) {
        return true;
      }
      refusal_ = NSURLErrorServerCertificateUntrusted;
      return false;
    }
    case TrustVerdict::cancel:
      refusal_ = NSURLErrorCancelled;
      return false;
  }
  // Reached only for a value outside the enum's three cases.
  return false;
}

}  // namespace platform::transport
