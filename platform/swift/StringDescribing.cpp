/*
 * Writes a text's debug description, one byte at a time, between double quotes, escaping quotes,
 * backslashes and control bytes.
 */
#include "platform/swift/StringDescribing.h"

#include <cstdio>

namespace platform {

std::string quotedDescription(std::string_view text) {
  std::string quoted = "\"";
  for (const char character : text) {
    switch (character) {
      case '\0':
        quoted += "\\0";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\'':
        quoted += "\\'";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default: {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u{%x}", byte);
          quoted += escape;
        } else {
          quoted += character;
        }
      }
    }
  }
  return quoted + "\"";
}

}  // namespace platform
