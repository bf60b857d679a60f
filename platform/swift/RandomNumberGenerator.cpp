/*
 * Fills buffers from the kernel's getrandom and repeats the call until every byte is filled;
 * SystemRandomNumberGenerator and the system randomInt draw through it.
 */
#include "platform/swift/RandomNumberGenerator.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

void fillWithSystemRandomBytes(void* bytes, std::size_t count) {
  auto* buffer = static_cast<std::uint8_t*>(bytes);
  std::size_t filled = 0;
  while (filled < count) {
    // getrandom may return fewer bytes than asked, so each call asks only for the part still
    // unfilled, starting at filled.
    const ssize_t got = getrandom(buffer + filled, count - filled, 0);
    if (got < 0) {
      // An interrupted call has filled nothing, so it is simply retried.
      if (errno == EINTR) {
        continue;
      }
      fatalError(std::string("The system random generator failed: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
}

std::uint64_t SystemRandomNumberGenerator::next() {
  std::uint64_t value = 0;
  fillWithSystemRandomBytes(&value, sizeof value);
  return value;
}

std::int64_t randomInt(std::int64_t lowerBound, std::int64_t upperBound) {
  // The generator keeps no state, so a new one is made for each call.
  SystemRandomNumberGenerator generator;
  return randomInt(lowerBound, upperBound, generator);
}

}  // namespace platform
