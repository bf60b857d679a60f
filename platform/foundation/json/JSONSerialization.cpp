#include "platform/foundation/json/JSONSerialization.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/foundation/json/JSONPrettyPrinter.h"

namespace platform {
namespace {

using ReadOutcome = Result<Json, JSONSerializationError>;
using WriteOutcome = Result<Data, JSONSerializationError>;

constexpr std::size_t kMaximumNesting = 512;

// The position of the quote that closes the string whose text starts at
// `start`, or the end of the text: a quote after an odd run of backslashes is
// part of the text. Strings make up most of a document, and searching for
// quotes is much faster than stepping through every character.
std::size_t closingQuote(std::string_view text, std::size_t start) {
  for (std::size_t quote = text.find('"', start); quote != std::string_view::npos; quote = text.find('"', quote + 1)) {
    std::size_t backslashes = 0;
    while (quote - backslashes > start && text[quote - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return quote;
  }
  return text.size();
}

// What the value model's parser would let through or could not survive: a NUL
// byte (it reads one as the end of the text, so "[1]\0junk" would pass) and
// nesting deep enough to exhaust the stack of the recursive writers and
// readers built on the model. Whichever comes first is reported.
std::optional<std::string> unacceptableStructure(std::string_view text) {
  const std::size_t nul = text.find('\0');
  const std::string_view beforeNul = text.substr(0, nul);
  std::size_t depth = 0;
  for (std::size_t index = 0; index < beforeNul.size(); ++index) {
    const char character = beforeNul[index];
    if (character == '"') {
      index = closingQuote(beforeNul, index + 1);
    } else if (character == '[' || character == '{') {
      if (++depth > kMaximumNesting) return "Too many nested arrays or dictionaries.";
    } else if ((character == ']' || character == '}') && depth > 0) {
      --depth;
    }
  }
  if (nul != std::string_view::npos) return "Unexpected NUL byte in JSON text.";
  return std::nullopt;
}

// Only finite numbers, and only values JSON text has, can be written.
bool isWritable(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_float:
      return std::isfinite(value.get<double>());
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
    case Json::value_t::discarded:
      return false;
    default:
      return true;
  }
}

JSONSerializationError unreadableText() {
  return {"The data is not valid JSON (syntax, UTF-8 or a number out of range)."};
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

Result<Json, JSONSerializationError> JSONSerialization::jsonObject(const Data& data, ReadingOptions options) {
  const std::string_view text = data.stringView();
  if (auto problem = unacceptableStructure(text)) return ReadOutcome::failure({std::move(*problem)});
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return ReadOutcome::failure(unreadableText());
  if (!options.fragmentsAllowed && !isContainer(value)) {
    return ReadOutcome::failure(
        {"JSON text did not start with array or object and option to allow fragments not set."});
  }
  return ReadOutcome::success(std::move(value));
}

std::optional<JSONSerializationError> JSONSerialization::readEvents(const Data& data, JSONEventHandler& handler) {
  const std::string_view text = data.stringView();
  if (auto problem = unacceptableStructure(text)) return JSONSerializationError{std::move(*problem)};
  if (!Json::sax_parse(text.begin(), text.end(), &handler)) return unreadableText();
  return std::nullopt;
}

Result<Data, JSONSerializationError> JSONSerialization::data(const Json& object, WritingOptions options) {
  if (!options.fragmentsAllowed && !isContainer(object)) {
    return WriteOutcome::failure({"Invalid top-level type in JSON write."});
  }
  if (!isWritable(object)) {
    return WriteOutcome::failure({"Invalid value (a number that is not finite) in JSON write."});
  }
  std::string text =
      options.prettyPrinted ? prettyPrintedJSON(object) : object.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!options.withoutEscapingSlashes) text = escapingSlashes(text);
  return WriteOutcome::success(Data::fromString(text));
}

}  // namespace platform
