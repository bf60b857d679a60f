#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// A universally unique identifier. `UUID()` is a random version-4 identifier
// from the operating system's cryptographic generator, as `NSUUID()` is
// too. A value type.
class MORVIK_PLATFORM_EXPORT UUID {
public:
  using Bytes = std::array<std::uint8_t, 16>;

  UUID();
  explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

  // Upper-case hexadecimal in groups 8-4-4-4-12, as `uuidString` and
  // `UUIDString` give it.
  std::string uuidString() const;
  const Bytes& bytes() const { return bytes_; }

  friend bool operator==(const UUID&, const UUID&) = default;

private:
  Bytes bytes_;
};

}  // namespace platform
