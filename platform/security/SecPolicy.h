#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"

namespace platform {

// What a trust evaluation checks besides the chain: the platform's SecPolicy.
// Only the SSL policy exists here. Immutable; safe to share between threads.
class MORVIK_PLATFORM_EXPORT SecPolicy {
public:
  SecPolicy(bool server, std::optional<std::string> hostname) : server_(server), hostname_(std::move(hostname)) {}

  // True: the certificate must serve TLS servers; false: TLS clients.
  bool isServer() const { return server_; }
  // The name the leaf must carry in its subject alternative names; nil: any.
  const std::optional<std::string>& hostname() const { return hostname_; }

private:
  bool server_;
  std::optional<std::string> hostname_;
};

using SecPolicyRef = std::shared_ptr<const SecPolicy>;

inline SecPolicyRef SecPolicyCreateSSL(bool server, std::optional<std::string> hostname) {
  return std::make_shared<const SecPolicy>(server, std::move(hostname));
}

}  // namespace platform
