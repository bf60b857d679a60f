/*
 * Finds the first title element by searching a lowercased copy of the page, whose positions match
 * the original byte for byte, then reads the title's text from the original and collapses its
 * whitespace.
 */
#include "platform/webkit/HTMLTitle.h"

#include <cctype>

namespace platform {
namespace {

// ASCII letters only, so that every position in the result is the page's own.
std::string asciiLowercased(std::string_view text) {
  std::string result(text);
  for (char& character : result) {
    if (character >= 'A' && character <= 'Z') {
      character = static_cast<char>(character - 'A' + 'a');
    }
  }
  return result;
}

}  // namespace

std::optional<std::string> htmlTitle(std::string_view html) {
  const std::string lower = asciiLowercased(html);
  std::size_t open = lower.find("<title");
  // "<title" must end the tag's name: not "<titles>".
  while (open != std::string::npos && open + 6 < lower.size() && lower[open + 6] != '>' &&
         std::isspace(static_cast<unsigned char>(lower[open + 6])) == 0) {
    // For "<titles><title>", the first match fails on the 's' and the search moves on to the
    // second.
    open = lower.find("<title", open + 6);
  }
  if (open == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t start = lower.find('>', open);
  if (start == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t end = lower.find("</title", start);
  if (end == std::string::npos) {
    return std::nullopt;
  }
  std::string title;
  bool pendingSpace = false;
  // Characters come from html, not lower, so the title keeps its case.
  for (const char character : html.substr(start + 1, end - start - 1)) {
    if (std::isspace(static_cast<unsigned char>(character)) != 0) {
      // Whitespace before the first character sets nothing pending, and a trailing run is never
      // followed by a character, so both are dropped.
      pendingSpace = !title.empty();
      continue;
    }
    if (pendingSpace) {
      title += ' ';
      pendingSpace = false;
    }
    title += character;
  }
  return title;
}

}  // namespace platform
