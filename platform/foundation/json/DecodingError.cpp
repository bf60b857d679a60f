/*
 * Turns a DecodingError into a single log line, naming its kind as text and writing "top level"
 * when the coding path prints as empty.
 */
#include "platform/foundation/json/DecodingError.h"

namespace platform {

const char* decodingErrorKindName(DecodingError::Kind kind) {
  switch (kind) {
    case DecodingError::Kind::typeMismatch:
      return "typeMismatch";
    case DecodingError::Kind::valueNotFound:
      return "valueNotFound";
    case DecodingError::Kind::keyNotFound:
      return "keyNotFound";
    case DecodingError::Kind::dataCorrupted:
      return "dataCorrupted";
  }
  // Reached only for a value outside the four enumerators, which is then named like dataCorrupted.
  return "dataCorrupted";
}

std::string DecodingError::description() const {
  const std::string path = codingPathDescription(codingPath);
  return std::string(decodingErrorKindName(kind)) + " at " + (path.empty() ? "top level" : path) + ": " +
         debugDescription;
}

}  // namespace platform
