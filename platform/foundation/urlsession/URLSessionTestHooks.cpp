/*
 * Keeps process-wide test settings: a mutex-guarded map from a lower-cased host and an optional
 * port to a loopback port, and an atomic loopback-only flag. mapHost and clearHostMap write the
 * map, and mappedPort reads it.
 */
#include "platform/foundation/urlsession/URLSessionTestHooks.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "platform/swift/String.h"

namespace platform {
namespace {

// (lower-cased host, port or nil for any) -> loopback port
using HostMap = std::map<std::pair<std::string, std::optional<std::uint16_t>>, std::uint16_t>;

std::mutex hostMapMutex;
// Allocated once and never freed, so lookups made while the process exits still find it.
HostMap& hostMap() {
  static auto* map = new HostMap;
  return *map;
}

std::atomic<bool> loopbackOnly{false};

}  // namespace

void URLSessionTestHooks::mapHost(const std::string& host, std::uint16_t loopbackPort,
                                  std::optional<std::uint16_t> port) {
  std::lock_guard lock(hostMapMutex);
  // Mapping the same host and port again replaces the earlier loopback port.
  hostMap()[{lowercased(host), port}] = loopbackPort;
}

void URLSessionTestHooks::clearHostMap() {
  std::lock_guard lock(hostMapMutex);
  hostMap().clear();
}

std::optional<std::uint16_t> URLSessionTestHooks::mappedPort(const std::string& host, std::uint16_t port) {
  const std::string key = lowercased(host);
  std::lock_guard lock(hostMapMutex);
  // Tries the exact port first, then the any-port key: with a.test mapped to 9000 for any port and
  // to 9001 for 443, port 443 gives 9001 and port 80 gives 9000.
  for (const auto& candidate : {std::optional(port), std::optional<std::uint16_t>()}) {
    if (const auto found = hostMap().find({key, candidate}); found != hostMap().end()) {
      return found->second;
    }
  }
  return std::nullopt;
}

void URLSessionTestHooks::setLoopbackOnly(bool only) { loopbackOnly = only; }

bool URLSessionTestHooks::isLoopbackOnly() { return loopbackOnly; }

}  // namespace platform
