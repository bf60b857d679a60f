/*
 * Holds the decoded app-token answer: a success flag that defaults to false and a nested model
 * whose four text fields may each be absent.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/swift/Result.h"

namespace morvik {

// The identity server's answer to an app-token update. A value type.
struct AppTokenResponse {
  struct DataModel {
    std::optional<std::string> code;
    std::optional<std::string> state;
    std::optional<std::string> token;
    std::optional<std::string> error;

    // Each level decodes itself and returns either the built value or a decoding error.
    static platform::Result<DataModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  };

  bool success = false;
  DataModel data;

  static platform::Result<AppTokenResponse, platform::DecodingError> decode(const platform::Decoder& decoder);
};

}  // namespace morvik
