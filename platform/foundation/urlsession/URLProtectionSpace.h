#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/security/SecTrust.h"

namespace platform {

MORVIK_PLATFORM_EXPORT inline constexpr const char* NSURLAuthenticationMethodServerTrust =
    "NSURLAuthenticationMethodServerTrust";
MORVIK_PLATFORM_EXPORT inline constexpr const char* NSURLAuthenticationMethodClientCertificate =
    "NSURLAuthenticationMethodClientCertificate";

// Where a challenge comes from: the server's host as written in the URL, its
// port, the scheme, the kind of authentication, and for server trust the
// chain the server presented. The platform's URLProtectionSpace. Immutable.
class MORVIK_PLATFORM_EXPORT URLProtectionSpace {
public:
  URLProtectionSpace(std::string host, int port, std::optional<std::string> protocol, std::string authenticationMethod,
                     SecTrustRef serverTrust = nullptr)
      : host_(std::move(host)),
        port_(port),
        protocol_(std::move(protocol)),
        authenticationMethod_(std::move(authenticationMethod)),
        serverTrust_(std::move(serverTrust)) {}

  const std::string& host() const { return host_; }
  int port() const { return port_; }
  const std::optional<std::string>& protocol() const { return protocol_; }
  const std::string& authenticationMethod() const { return authenticationMethod_; }
  // Set for server-trust challenges only.
  const SecTrustRef& serverTrust() const { return serverTrust_; }

private:
  std::string host_;
  int port_;
  std::optional<std::string> protocol_;
  std::string authenticationMethod_;
  SecTrustRef serverTrust_;
};

}  // namespace platform
