/*
 * Renders a value tree as indented text by recursion. Each nonempty container opens on the current
 * line, and each child goes on its own line one level deeper. Everything else, including empty
 * containers, goes through the compact writer.
 */
#include "platform/foundation/json/JSONPrettyPrinter.h"

#include <cstddef>

namespace platform {
namespace {

void appendScalar(const Json& value, std::string& text) {
  // No indent and no ASCII escaping, and invalid UTF-8 is replaced rather than thrown on.
  text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void appendIndent(std::size_t depth, std::string& text) { text.append(depth * 2, ' '); }

void appendValue(const Json& value, std::size_t depth, std::string& text) {
  if (value.is_object() && !value.empty()) {
    text += "{\n";
    bool first = true;
    for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
      if (!first) text += ",\n";
      first = false;
      appendIndent(depth + 1, text);
      // Wrapping the key in a Json value gives it the same quoting and escaping as a string value.
      appendScalar(Json(key), text);
      text += " : ";
      appendValue(member, depth + 1, text);
    }
    text += '\n';
    appendIndent(depth, text);
    text += '}';
  } else if (value.is_array() && !value.empty()) {
    text += "[\n";
    bool first = true;
    for (const Json& element : value.get_ref<const Json::array_t&>()) {
      if (!first) text += ",\n";
      first = false;
      appendIndent(depth + 1, text);
      appendValue(element, depth + 1, text);
    }
    text += '\n';
    appendIndent(depth, text);
    text += ']';
  } else {
    appendScalar(value, text);
  }
}

}  // namespace

std::string prettyPrintedJSON(const Json& value) {
  std::string text;
  appendValue(value, 0, text);
  return text;
}

}  // namespace platform
