#pragma once

#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/foundation/json/CodingKey.h"

namespace platform {

// Why a value could not be decoded: the kind of fault, where it sits in the
// document and a text for the developer log. A value type.
struct MORVIK_PLATFORM_EXPORT DecodingError {
  enum class Kind {
    typeMismatch,   // the JSON holds another type than the one asked for
    valueNotFound,  // the JSON holds null where a value is required
    keyNotFound,    // a required key is missing
    dataCorrupted,  // the JSON type fits but the value does not (1.5 as Int, unknown enum case, bad text)
  };

  Kind kind = Kind::dataCorrupted;
  // For keyNotFound the path of the object that lacks the key.
  CodingPath codingPath;
  std::string debugDescription;
  // The type that was asked for, set for typeMismatch and valueNotFound ("Int", "String").
  std::string typeName;
  // The missing key, set for keyNotFound.
  std::optional<CodingKey> key;

  // One line for the log: kind, path and text.
  std::string description() const;

  friend bool operator==(const DecodingError&, const DecodingError&) = default;
};

MORVIK_PLATFORM_EXPORT const char* decodingErrorKindName(DecodingError::Kind kind);

}  // namespace platform
