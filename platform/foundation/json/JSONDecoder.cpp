#include "platform/foundation/json/JSONDecoder.h"

#include "platform/foundation/json/JSONSerialization.h"

namespace platform {

Result<Json, DecodingError> JSONDecoder::parse(const Data& data) {
  auto json = JSONSerialization::jsonObject(data, {.fragmentsAllowed = true});
  if (json) return Result<Json, DecodingError>::success(std::move(json).value());
  return Result<Json, DecodingError>::failure(
      {DecodingError::Kind::dataCorrupted, {},
       "The given data was not valid JSON. " + json.error().debugDescription, {}, std::nullopt});
}

}  // namespace platform
