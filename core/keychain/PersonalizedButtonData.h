#pragma once

#include <string>
#include <utility>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/swift/Result.h"

namespace morvik {

// The user's masked name for the personalised login button. Another
// application of the shared keychain group writes it; the SDK only reads it.
// A value type.
struct PersonalizedButtonData {
  std::string maskedName;

  static platform::Result<PersonalizedButtonData, platform::DecodingError> decode(const platform::Decoder& decoder) {
    platform::KeyedReader reader(decoder);
    PersonalizedButtonData data{.maskedName = reader.required<std::string>("maskedName")};
    return std::move(reader).result(std::move(data));
  }

  friend bool operator==(const PersonalizedButtonData&, const PersonalizedButtonData&) = default;
};

}  // namespace morvik
