#pragma once

#include <optional>

#include "core/api/RawValueEnumeration.h"

namespace morvik {

// Whether the user who logged in through another provider is new to the partner.
enum class MVKUserAuthorizationType : int {
  existingUser = 0,
  newUser = 1,
  unknown = 2,
};

// Nil outside 0...2.
constexpr std::optional<MVKUserAuthorizationType> MVKUserAuthorizationTypeFromRawValue(int rawValue) {
  return enumerationFromRawValue(rawValue, MVKUserAuthorizationType::unknown);
}

}  // namespace morvik
