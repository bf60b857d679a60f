#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/EncodingError.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace platform {

// Encodes values as JSON text, the platform's JSONEncoder. Set the
// formatting and the strategy, then encode; key order is the value model's
// (sorted). A value type; encoding does not change it, so one instance may
// serve several threads.
class MORVIK_PLATFORM_EXPORT JSONEncoder {
public:
  struct OutputFormatting {
    bool prettyPrinted = false;  // see JSONPrettyPrinter.h
    bool sortedKeys = false;     // always the case; see JSONSerialization::WritingOptions
    // Write "/" as it is; by default it is written "\/".
    bool withoutEscapingSlashes = false;
  };
  using DateEncodingStrategy = platform::DateEncodingStrategy;

  OutputFormatting outputFormatting;
  DateEncodingStrategy dateEncodingStrategy = DateEncodingStrategy::deferredToDate;

  // Fails with the first value that cannot be written (a number that is not
  // finite, a date the strategy cannot write). Strings with invalid UTF-8 are
  // written with U+FFFD in place of the bad bytes, never dropped.
  template <typename T>
  Result<Data, EncodingError> encode(const T& value) const {
    Encoder encoder(dateEncodingStrategy);
    Json json = encoder.encode(value);
    if (encoder.failure()) return Result<Data, EncodingError>::failure(*encoder.failure());
    return write(json);
  }

private:
  Result<Data, EncodingError> write(const Json& json) const;
};

}  // namespace platform
