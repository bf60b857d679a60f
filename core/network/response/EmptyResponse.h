#pragma once

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/swift/Result.h"

namespace morvik {

// The model of answers whose body does not matter: any JSON value decodes
// (an empty 2xx body counts too, see NetworkClient).
struct EmptyResponse {
  static platform::Result<EmptyResponse, platform::DecodingError> decode(const platform::Decoder&) {
    return platform::Result<EmptyResponse, platform::DecodingError>::success(EmptyResponse{});
  }

  friend bool operator==(const EmptyResponse&, const EmptyResponse&) = default;
};

}  // namespace morvik
