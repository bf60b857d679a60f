#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// One step of a coding path: a key of an object, or a position in an array
// (then `stringValue` is "Index N", as the platform writes it). A value type.
struct MORVIK_PLATFORM_EXPORT CodingKey {
  std::string stringValue;
  std::optional<std::size_t> intValue;

  static CodingKey index(std::size_t position);

  friend bool operator==(const CodingKey&, const CodingKey&) = default;
};

// The keys from the top of a document down to one value.
using CodingPath = std::vector<CodingKey>;

// "sections[2].type"; empty for the top level.
MORVIK_PLATFORM_EXPORT std::string codingPathDescription(const CodingPath& path);

}  // namespace platform
