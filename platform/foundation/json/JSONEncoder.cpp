/*
 * Serializes the encoded value model to text, passing the encoder's formatting flags on to
 * JSONSerialization.
 */
#include "platform/foundation/json/JSONEncoder.h"

#include "platform/foundation/json/JSONSerialization.h"

namespace platform {

Result<Data, EncodingError> JSONEncoder::write(const Json& json) const {
  // Fragments are always allowed, so encoding a plain number or string gives that scalar as the
  // whole text.
  auto data = JSONSerialization::data(json, {.prettyPrinted = outputFormatting.prettyPrinted,
                                             .sortedKeys = outputFormatting.sortedKeys,
                                             .fragmentsAllowed = true,
                                             .withoutEscapingSlashes = outputFormatting.withoutEscapingSlashes});
  if (data) return Result<Data, EncodingError>::success(std::move(data).value());
  return Result<Data, EncodingError>::failure({std::move(data).error().debugDescription});
}

}  // namespace platform
