#pragma once

#include <optional>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// One "name=value" pair of a query, decoded. A nil value is a bare name
// ("a"), an empty one is "a=". A plain value.
struct MORVIK_PLATFORM_EXPORT URLQueryItem {
  std::string name;
  std::optional<std::string> value;

  friend bool operator==(const URLQueryItem&, const URLQueryItem&) = default;
};

}  // namespace platform
