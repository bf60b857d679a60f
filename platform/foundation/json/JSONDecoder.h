#pragma once

#include <concepts>
#include <optional>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/JSONEvents.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace platform {

// A record that reads JSON text itself, in one pass from the parser's events
// (JSONDecoder::readEvents), rather than from a value tree:
//   static Result<Record, DecodingError> decode(const Data& data);
template <typename T>
concept TextDecodableRecord = requires(const Data& data) {
  { T::decode(data) } -> std::same_as<Result<T, DecodingError>>;
};

// Decodes values from JSON text or from the JSON value model, the platform's
// JSONDecoder. Set the strategy, then decode; any top-level JSON value is
// accepted. A value type; decoding does not change it, so one instance may
// serve several threads.
class MORVIK_PLATFORM_EXPORT JSONDecoder {
public:
  using DateDecodingStrategy = platform::DateDecodingStrategy;

  DateDecodingStrategy dateDecodingStrategy = DateDecodingStrategy::deferredToDate;

  // Text that JSONSerialization does not read is dataCorrupted at the top level.
  // A TextDecodableRecord reads the text itself (and ignores the strategy).
  template <typename T>
  Result<T, DecodingError> decode(const Data& data) const {
    if constexpr (TextDecodableRecord<T>) {
      return T::decode(data);
    } else {
      Result<Json, DecodingError> json = parse(data);
      if (!json) return Result<T, DecodingError>::failure(std::move(json).error());
      return decode<T>(json.value());
    }
  }

  template <typename T>
  Result<T, DecodingError> decode(const Json& json) const {
    return Decoder(json, dateDecodingStrategy).decode<T>();
  }

  // Reads text as decode does, handing its events to `handler`; the failure
  // decode would report for text it cannot read, or nothing.
  static std::optional<DecodingError> readEvents(const Data& data, JSONEventHandler& handler);

private:
  static Result<Json, DecodingError> parse(const Data& data);
};

}  // namespace platform
