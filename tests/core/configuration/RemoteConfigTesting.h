#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/JSONEncoder.h"

namespace morvik {

// Failures show a configuration as its JSON.
inline void PrintTo(const RemoteConfig& config, std::ostream* stream) {
  const auto encoded = platform::JSONEncoder().encode(config);
  *stream << (encoded ? std::string(encoded->stringView()) : std::string("<not encodable>"));
}

namespace testing {

// The configuration a JSON text decodes to; the decode itself never fails
// for text that is JSON.
inline RemoteConfig decodedRemoteConfig(std::string_view json) {
  auto config = platform::JSONDecoder().decode<RemoteConfig>(platform::Data::fromString(json));
  EXPECT_TRUE(config.isSuccess()) << json;
  return config ? config.value() : RemoteConfig{};
}

}  // namespace testing
}  // namespace morvik
