/*
 * Maps JSONSerialization failures to DecodingError, so parsing a whole value and reading events
 * report unreadable text the same way.
 */
#include "platform/foundation/json/JSONDecoder.h"

#include "platform/foundation/json/JSONSerialization.h"

namespace platform {
namespace {

DecodingError unreadable(const JSONSerializationError& error) {
  // The empty coding path makes the description read "at top level"; typeName and key stay unset.
  return {DecodingError::Kind::dataCorrupted,
          {},
          "The given data was not valid JSON. " + error.debugDescription,
          {},
          std::nullopt};
}

}  // namespace

Result<Json, DecodingError> JSONDecoder::parse(const Data& data) {
  // fragmentsAllowed lets a bare top-level scalar such as 42 or "text" decode.
  auto json = JSONSerialization::jsonObject(data, {.fragmentsAllowed = true});
  if (json) return Result<Json, DecodingError>::success(std::move(json).value());
  return Result<Json, DecodingError>::failure(unreadable(json.error()));
}

std::optional<DecodingError> JSONDecoder::readEvents(const Data& data, JSONEventHandler& handler) {
  if (auto failure = JSONSerialization::readEvents(data, handler)) return unreadable(*failure);
  return std::nullopt;
}

}  // namespace platform
