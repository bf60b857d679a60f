/*
 * Makes array-position keys and renders a coding path as text, joining keys with dots and putting
 * positions in brackets.
 */
#include "platform/foundation/json/CodingKey.h"

namespace platform {

CodingKey CodingKey::index(std::size_t position) { return {"Index " + std::to_string(position), position}; }

std::string codingPathDescription(const CodingPath& path) {
  std::string text;
  for (const CodingKey& key : path) {
    if (key.intValue) {
      text += '[' + std::to_string(*key.intValue) + ']';
    } else {
      if (!text.empty()) text += '.';
      text += key.stringValue;
    }
  }
  return text;
}

}  // namespace platform
