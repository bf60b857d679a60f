/*
 * Expands a format with text arguments in one left-to-right pass. Sequential "%@" and positional
 * "%n$@" placeholders draw from the same list, and the sequential counter ignores positional ones.
 * Anything else, including an unrecognised "%", is copied unchanged.
 */
#include "platform/foundation/StringFormat.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

namespace platform {
namespace {

// A "%n$@" placeholder: which argument it names (from 1; 0 when the index
// is too long to name one) and how many characters it spans.
struct PositionalPlaceholder {
  std::size_t argumentNumber = 0;
  std::size_t length = 0;
};

std::optional<PositionalPlaceholder> readPositional(std::string_view placeholder) {
  constexpr std::size_t maximumDigits = 9;
  // Counts the digits after the '%': for "%12$@x" find_first_not_of gives 3, so digitCount is 2.
  // min turns npos into the size, so digits running to the end still count.
  const std::size_t digitCount = std::min(placeholder.find_first_not_of("0123456789", 1), placeholder.size()) - 1;
  if (digitCount == 0 || placeholder.substr(1 + digitCount, 2) != "$@") {
    return std::nullopt;
  }
  std::size_t number = 0;
  // With more than nine digits the number stays 0, which names no argument, so the placeholder is
  // copied as written. Nine digits always fit in size_t.
  if (digitCount <= maximumDigits) {
    std::from_chars(placeholder.data() + 1, placeholder.data() + 1 + digitCount, number);
  }
  return PositionalPlaceholder{number, digitCount + 3};
}

}  // namespace

std::string stringWithFormat(std::string_view format, const std::vector<std::string>& arguments) {
  std::string text;
  text.reserve(format.size());
  std::size_t nextArgument = 0;
  std::size_t position = 0;
  while (position < format.size()) {
    const char character = format[position];
    const std::string_view conversion = format.substr(position, 2);
    if (character != '%') {
      text += character;
      position += 1;
    } else if (conversion == "%%") {
      text += '%';
      position += 2;
    } else if (conversion == "%@") {
      // A missing argument leaves "%@" in the text, yet the counter still advances: with one
      // argument "a", "%@ %@ %1$@" gives "a %@ a".
      text += nextArgument < arguments.size() ? std::string_view(arguments[nextArgument]) : conversion;
      ++nextArgument;
      position += 2;
    } else if (const auto positional = readPositional(format.substr(position))) {
      const std::size_t number = positional->argumentNumber;
      text += number >= 1 && number <= arguments.size() ? std::string_view(arguments[number - 1])
                                                        : format.substr(position, positional->length);
      position += positional->length;
    } else {
      // A lone '%' or an unknown conversion such as "%d" is copied one character at a time.
      text += character;
      position += 1;
    }
  }
  return text;
}

}  // namespace platform
