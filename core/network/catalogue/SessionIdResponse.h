#pragma once

#include <optional>
#include <string>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/swift/Result.h"

namespace morvik {

// The identity server's answer to a session update. A value type.
struct SessionIdResponse {
  // The session's remaining lifetime in seconds; required.
  double mapSessionIDExpired = 0;
  std::optional<std::string> id;

  static platform::Result<SessionIdResponse, platform::DecodingError> decode(const platform::Decoder& decoder);
};

}  // namespace morvik
