#pragma once

#include <optional>
#include <string>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/swift/Result.h"

namespace morvik {

// The body a server sends with an error status: every field optional,
// unknown keys ignored. A value type.
struct ErrorModel {
  std::optional<int> httpCode;
  std::optional<std::string> code;
  std::optional<std::string> description;

  static platform::Result<ErrorModel, platform::DecodingError> decode(const platform::Decoder& decoder);

  friend bool operator==(const ErrorModel&, const ErrorModel&) = default;
};

}  // namespace morvik
