#pragma once

#include <optional>

#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONEncoder.h"

namespace morvik {

// Encodes an app-token request body as the identity server reads it, with
// "/" written plainly (redirect URIs and links stay readable); nil when
// encoding fails.
template <typename Body>
std::optional<platform::Data> encodeTokenBody(const Body& body) {
  platform::JSONEncoder encoder;
  encoder.outputFormatting.withoutEscapingSlashes = true;
  auto encoded = encoder.encode(body);
  if (!encoded) {
    return std::nullopt;
  }
  return std::move(encoded).value();
}

}  // namespace morvik
