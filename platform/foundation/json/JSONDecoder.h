#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

#include <utility>

namespace platform {

// Decodes values from JSON text or from the JSON value model, the platform's
// JSONDecoder. Set the strategy, then decode; any top-level JSON value is
// accepted. A value type; decoding does not change it, so one instance may
// serve several threads.
class JSONDecoder {
public:
  using DateDecodingStrategy = platform::DateDecodingStrategy;

  DateDecodingStrategy dateDecodingStrategy = DateDecodingStrategy::deferredToDate;

  // Text that JSONSerialization does not read is dataCorrupted at the top level.
  template <typename T>
  Result<T, DecodingError> decode(const Data& data) const {
    Result<Json, DecodingError> json = parse(data);
    if (!json) return Result<T, DecodingError>::failure(std::move(json).error());
    return decode<T>(json.value());
  }

  template <typename T>
  Result<T, DecodingError> decode(const Json& json) const {
    return Decoder(json, dateDecodingStrategy).decode<T>();
  }

private:
  static Result<Json, DecodingError> parse(const Data& data);
};

}  // namespace platform
