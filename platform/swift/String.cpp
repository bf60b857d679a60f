#include "platform/swift/String.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/swift/FatalError.h"

namespace platform {
namespace {

// Both loops run without branches on the characters, so they vectorise.
bool isASCII(std::string_view text) {
  unsigned char bits = 0;
  for (const char c : text) {
    bits |= static_cast<unsigned char>(c);
  }
  return bits < 0x80;
}

void lowercaseASCII(std::string& text) {
  for (char& c : text) {
    const bool isUpper = static_cast<unsigned char>(c - 'A') < 26;
    c = static_cast<char>(c + (isUpper ? 'a' - 'A' : 0));
  }
}

}  // namespace

std::string lowercased(std::string_view text) {
  // ASCII maps letter by letter in every locale; identifiers and keys are
  // mostly ASCII, and ICU's round trip through UTF-16 costs far more.
  if (isASCII(text)) {
    std::string result(text);
    lowercaseASCII(result);
    return result;
  }
  std::string result;
  icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(result);
  return result;
}

void lowercase(std::string& text) {
  if (isASCII(text)) {
    lowercaseASCII(text);
  } else {
    text = lowercased(text);
  }
}

std::string uppercased(std::string_view text) {
  std::string result;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(result);
  return result;
}

std::size_t characterCount(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  if (U_FAILURE(status)) {
    fatalError("ICU has no character break rules: its data library is missing");
  }
  characters->setText(units);
  std::size_t count = 0;
  characters->first();
  while (characters->next() != icu::BreakIterator::DONE) {
    ++count;
  }
  return count;
}

}  // namespace platform
