#pragma once

#include <optional>

namespace morvik {

// The server stand the SDK talks to: production or one of four test stands.
enum class MVKStandType : int {
  prom = 0,
  ift = 1,
  psi = 2,
  iftCloud = 3,
  psiCloud = 4,
};

// The stand of a raw value; nil outside 0...4, so a stand that does not exist
// can never be stored.
constexpr std::optional<MVKStandType> MVKStandTypeFromRawValue(int rawValue) {
  if (rawValue < static_cast<int>(MVKStandType::prom) || rawValue > static_cast<int>(MVKStandType::psiCloud)) {
    return std::nullopt;
  }
  return static_cast<MVKStandType>(rawValue);
}

}  // namespace morvik
