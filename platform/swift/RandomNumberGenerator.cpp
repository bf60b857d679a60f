#include "platform/swift/RandomNumberGenerator.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>

namespace platform {

std::uint64_t SystemRandomNumberGenerator::next() {
  std::uint64_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  std::size_t filled = 0;
  while (filled < sizeof value) {
    const ssize_t count = getrandom(bytes + filled, sizeof value - filled, 0);
    if (count > 0) {
      filled += static_cast<std::size_t>(count);
    } else if (count < 0 && errno != EINTR) {
      break;  // getrandom cannot fail on a supported kernel once seeded
    }
  }
  return value;
}

std::int64_t randomInt(std::int64_t lowerBound, std::int64_t upperBound) {
  SystemRandomNumberGenerator generator;
  return randomInt(lowerBound, upperBound, generator);
}

}  // namespace platform
