#pragma once

#include <optional>
#include <string>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace morvik {

// The keychain record of the app token: the token, the state and code of the
// refresh that produced it, when it was received (seconds since
// 2001-01-01 UTC) and the login type of that time. Only the time is
// required; absent texts are left out of the JSON. A value type.
struct AppTokenDataModel {
  std::optional<std::string> appToken = std::nullopt;
  std::optional<std::string> state = std::nullopt;
  std::optional<std::string> authCode = std::nullopt;
  double dateOfRecieving = 0;
  std::optional<std::string> authType = std::nullopt;

  static platform::Result<AppTokenDataModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const AppTokenDataModel&, const AppTokenDataModel&) = default;
};

}  // namespace morvik
