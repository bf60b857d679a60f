#pragma once

#include <optional>

#include "core/api/RawValueEnumeration.h"

namespace morvik {

// How a login through another provider ended.
enum class MVKResult : int {
  success = 0,
  failure = 1,
  unknown = 2,
};

// Nil outside 0...2.
constexpr std::optional<MVKResult> MVKResultFromRawValue(int rawValue) {
  return enumerationFromRawValue(rawValue, MVKResult::unknown);
}

}  // namespace morvik
