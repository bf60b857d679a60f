#include "platform/foundation/json/JSONSerialization.h"

#include "platform/foundation/json/JSONPrettyPrinter.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {
namespace {

using ReadOutcome = Result<Json, JSONSerializationError>;
using WriteOutcome = Result<Data, JSONSerializationError>;

constexpr std::size_t kMaximumNesting = 512;

// What the value model's parser would let through or could not survive: a NUL
// byte (it reads one as the end of the text, so "[1]\0junk" would pass) and
// nesting deep enough to exhaust the stack of the recursive writers and
// readers built on the model.
std::optional<std::string> unacceptableStructure(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char character : text) {
    if (character == '\0') return "Unexpected NUL byte in JSON text.";
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (character == '\\') {
        escaped = true;
      } else if (character == '"') {
        inString = false;
      }
    } else if (character == '"') {
      inString = true;
    } else if (character == '[' || character == '{') {
      if (++depth > kMaximumNesting) return "Too many nested arrays or dictionaries.";
    } else if ((character == ']' || character == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

// Only finite numbers, and only values JSON text has, can be written.
bool isWritable(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_float: return std::isfinite(value.get<double>());
    case Json::value_t::array:
      for (const Json& element : value.get_ref<const Json::array_t&>()) {
        if (!isWritable(element)) return false;
      }
      return true;
    case Json::value_t::object:
      for (const auto& member : value.get_ref<const Json::object_t&>()) {
        if (!isWritable(member.second)) return false;
      }
      return true;
    case Json::value_t::binary:
    case Json::value_t::discarded: return false;
    default: return true;
  }
}

bool isContainer(const Json& value) { return value.is_object() || value.is_array(); }

// "/" occurs in JSON text only inside strings, so escaping every one is safe.
std::string escapingSlashes(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char character : text) {
    if (character == '/') escaped += '\\';
    escaped += character;
  }
  return escaped;
}

}  // namespace

Result<Json, JSONSerializationError> JSONSerialization::jsonObject(const Data& data,
                                                                   ReadingOptions options) {
  const std::string_view text = data.stringView();
  if (auto problem = unacceptableStructure(text)) return ReadOutcome::failure({std::move(*problem)});
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    return ReadOutcome::failure({"The data is not valid JSON (syntax, UTF-8 or a number out of range)."});
  }
  if (!options.fragmentsAllowed && !isContainer(value)) {
    return ReadOutcome::failure(
        {"JSON text did not start with array or object and option to allow fragments not set."});
  }
  return ReadOutcome::success(std::move(value));
}

Result<Data, JSONSerializationError> JSONSerialization::data(const Json& object,
                                                             WritingOptions options) {
  if (!options.fragmentsAllowed && !isContainer(object)) {
    return WriteOutcome::failure({"Invalid top-level type in JSON write."});
  }
  if (!isWritable(object)) {
    return WriteOutcome::failure({"Invalid value (a number that is not finite) in JSON write."});
  }
  std::string text = options.prettyPrinted
                         ? prettyPrintedJSON(object)
                         : object.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!options.withoutEscapingSlashes) text = escapingSlashes(text);
  return WriteOutcome::success(Data::fromString(text));
}

}  // namespace platform
