#pragma once

#include <string>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace morvik {

// The keychain record of the session identifier and when it expires, a
// plain number of seconds since 2001-01-01 UTC. Both are required. A value type.
struct SessionIdDataModel {
  std::string sessionID;
  double expirationDate = 0;

  static platform::Result<SessionIdDataModel, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const SessionIdDataModel&, const SessionIdDataModel&) = default;
};

}  // namespace morvik
