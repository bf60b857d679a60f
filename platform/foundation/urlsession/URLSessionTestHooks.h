#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// Test seams of the URL loading system, outside the platform's API: they keep
// every request of a test on this machine. Thread-safe; settings are
// process-wide and read when a request starts.
class MORVIK_PLATFORM_EXPORT URLSessionTestHooks {
public:
  // Connections for `host` (on any port, or only on `port`) go to
  // 127.0.0.1:`loopbackPort`; the Host header, the TLS server name and the
  // trust challenge keep `host`. Host names compare without regard to case.
  static void mapHost(const std::string& host, std::uint16_t loopbackPort,
                      std::optional<std::uint16_t> port = std::nullopt);
  static void clearHostMap();
  // The loopback port for `host`:`port`, when mapped; a per-port mapping wins.
  static std::optional<std::uint16_t> mappedPort(const std::string& host, std::uint16_t port);

  // While on, a request for a host that is neither mapped nor a loopback
  // address fails at once with NSURLErrorCannotFindHost.
  static void setLoopbackOnly(bool loopbackOnly);
  static bool isLoopbackOnly();
};

}  // namespace platform
