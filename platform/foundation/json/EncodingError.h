#pragma once

#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// Why a value could not be encoded. The only fault JSON has is an invalid
// value: a number that is not finite, or a date the strategy cannot write.
// A value type.
struct MORVIK_PLATFORM_EXPORT EncodingError {
  std::string debugDescription;

  friend bool operator==(const EncodingError&, const EncodingError&) = default;
};

}  // namespace platform
