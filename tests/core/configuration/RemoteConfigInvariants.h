#pragma once

#include <string>
#include <string_view>

#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/json/JSONEncoder.h"

namespace morvik::testing {

// What must hold for any remote configuration the identity server sends:
// what decodes encodes, and decodes back as the same configuration (the
// form it is cached in). The first broken promise, or "" when all hold.
// Shared by the fuzz target and the corpus replay.
inline std::string brokenRemoteConfigInvariant(std::string_view bytes) {
  const auto config = RemoteConfig::decode(platform::Data(bytes.data(), bytes.size()));
  if (!config) return "";
  const auto encoded = platform::JSONEncoder().encode(config.value());
  if (!encoded) return "a decoded configuration could not be encoded";
  const auto again = RemoteConfig::decode(encoded.value());
  if (!again) return "the encoded configuration did not decode";
  if (again.value() != config.value()) return "the encoded configuration decoded as another one";
  return "";
}

}  // namespace morvik::testing
