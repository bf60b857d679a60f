#pragma once

#include <string>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/JSONEncoder.h"

namespace morvik::testing {

// Records compare as they are; a document has no equality (its look is a
// shared object), so its sections compare and its look must be there both
// times or neither; what the look keeps shows in the encoded text.
template <typename Record>
bool sameRecord(const Record& decoded, const Record& again) {
  return decoded == again;
}

inline bool sameRecord(const PersonalCabinetModel& decoded, const PersonalCabinetModel& again) {
  return decoded.sections == again.sections && (decoded.property == nullptr) == (again.property == nullptr);
}

// A record decoded from `data`, encoded and decoded again, is the same
// record and encodes to the same text. The first broken promise, or "" when
// both hold or `data` does not decode as the record.
template <typename Record>
std::string brokenRoundTrip(const platform::Data& data, const char* kind) {
  const platform::JSONDecoder decoder;
  const platform::JSONEncoder encoder;
  const auto decoded = decoder.decode<Record>(data);
  if (!decoded) return "";
  const auto encoded = encoder.encode(decoded.value());
  if (!encoded) return std::string("a decoded ") + kind + " does not encode: " + encoded.error().debugDescription;
  const auto again = decoder.decode<Record>(encoded.value());
  if (!again) return std::string("an encoded ") + kind + " does not decode: " + again.error().description();
  if (!sameRecord(decoded.value(), again.value())) {
    return std::string("an encoded ") + kind +
           " decodes to another record: " + std::string(encoded.value().stringView());
  }
  const auto encodedAgain = encoder.encode(again.value());
  if (!encodedAgain || encodedAgain.value() != encoded.value()) {
    return std::string("a ") + kind +
           " encodes otherwise once decoded again: " + std::string(encoded.value().stringView());
  }
  return "";
}

}  // namespace morvik::testing
