#pragma once

#include <optional>

#include "core/api/RawValueEnumeration.h"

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
  return enumerationFromRawValue(rawValue, MVKStandType::psiCloud);
}

}  // namespace morvik
