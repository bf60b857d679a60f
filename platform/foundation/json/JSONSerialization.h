#pragma once

#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONEvents.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace platform {

// Why JSON text could not be read or written. A value type.
struct MORVIK_PLATFORM_EXPORT JSONSerializationError {
  std::string debugDescription;

  friend bool operator==(const JSONSerializationError&, const JSONSerializationError&) = default;
};

struct MORVIK_PLATFORM_EXPORT JSONReadingOptions {
  // Accept a string, number, bool or null at the top level.
  bool fragmentsAllowed = false;
};

struct MORVIK_PLATFORM_EXPORT JSONWritingOptions {
  bool prettyPrinted = false;  // see JSONPrettyPrinter.h
  // Object keys always come out sorted (the value model keeps them sorted);
  // the option states that a caller relies on it.
  bool sortedKeys = false;
  bool fragmentsAllowed = false;
  // Write "/" as it is; by default it is written "\/".
  bool withoutEscapingSlashes = false;
};

// Converts between JSON text (UTF-8 bytes) and the JSON value model, the
// platform's JSONSerialization. Stateless; safe from any thread.
class MORVIK_PLATFORM_EXPORT JSONSerialization {
public:
  using ReadingOptions = JSONReadingOptions;
  using WritingOptions = JSONWritingOptions;

  // Reads a whole document: an object or an array at the top level (unless
  // fragments are allowed), strictly UTF-8 (a leading byte-order mark is
  // skipped), nothing but white space after it, at most 512 levels of nesting.
  // A duplicate key keeps its last value.
  static Result<Json, JSONSerializationError> jsonObject(const Data& data, ReadingOptions options = {});

  // Reads a document as jsonObject does with fragments allowed (the same
  // checks, the same failures), handing its events to `handler` instead of
  // building a value. Nothing when the whole document was read.
  static std::optional<JSONSerializationError> readEvents(const Data& data, JSONEventHandler& handler);

  // Writes compact JSON (or pretty-printed). Invalid UTF-8 in strings is
  // replaced by U+FFFD. Fails for a top level that is neither an object nor an
  // array (unless fragments are allowed) and for numbers that are not finite.
  static Result<Data, JSONSerializationError> data(const Json& object, WritingOptions options = {});
};

}  // namespace platform
