#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PlatformExport.h"
#include "platform/swift/FatalError.h"

namespace platform {

// Fills `count` bytes from the operating system's CSPRNG. It cannot fail once
// the kernel's generator is seeded; a failure is a fatal stop. Thread-safe.
MORVIK_PLATFORM_EXPORT void fillWithSystemRandomBytes(void* bytes, std::size_t count);

// The language library's default random source: 64 uniform bits a call from
// the operating system's CSPRNG. Stateless and thread-safe.
struct MORVIK_PLATFORM_EXPORT SystemRandomNumberGenerator {
  std::uint64_t next();
};

// Int.random(in: lowerBound..<upperBound, using: generator): uniform, by
// rejection sampling, so no value is favoured by a modulo. Precondition:
// lowerBound < upperBound, else a fatal stop. `Generator` has
// `std::uint64_t next()`.
template <typename Generator>
std::int64_t randomInt(std::int64_t lowerBound, std::int64_t upperBound, Generator& generator) {
  if (lowerBound >= upperBound) {
    fatalError("Int.random(in:) needs a range that is not empty");
  }
  const std::uint64_t range = static_cast<std::uint64_t>(upperBound) - static_cast<std::uint64_t>(lowerBound);
  // 2^64 mod range: draws below it belong to an incomplete last cycle.
  const std::uint64_t rejectBelow = (0 - range) % range;
  std::uint64_t draw = generator.next();
  while (draw < rejectBelow) {
    draw = generator.next();
  }
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lowerBound) + draw % range);
}

// Int.random(in: lowerBound..<upperBound) from the system generator.
MORVIK_PLATFORM_EXPORT std::int64_t randomInt(std::int64_t lowerBound, std::int64_t upperBound);

}  // namespace platform
