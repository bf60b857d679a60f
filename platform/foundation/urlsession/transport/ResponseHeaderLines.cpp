/*
 * Folds raw head lines into trimmed name and value pairs: a status line empties the list, so only
 * the last answer's fields remain, and an indented line joins the previous value with one space.
 */
#include "platform/foundation/urlsession/transport/ResponseHeaderLines.h"

#include <string>
#include <utility>

namespace platform::transport {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  // For " Host \r", first is 1 and the last non-blank is 4, so substr(1, 4) gives "Host".
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void ResponseHeaderLines::take(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    fields_.clear();
  } else if ((line.starts_with(" ") || line.starts_with("\t")) && !fields_.empty()) {
    fields_.back().second += " " + std::string(trimmed(line));
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    fields_.emplace_back(std::string(trimmed(line.substr(0, colon))), std::string(trimmed(line.substr(colon + 1))));
  }
}

}  // namespace platform::transport
