/*
 * Measures and compares attributed text: ICU decodes its UTF-8 bytes on each length call, so
 * indices count UTF-16 units.
 */
#include "platform/uikit/text/NSAttributedString.h"

#include <unicode/unistr.h>

namespace platform {

std::size_t NSAttributedString::length() const {
  return static_cast<std::size_t>(icu::UnicodeString::fromUTF8(string_).length());
}

NSAttributedStringAttributes NSAttributedString::attributes(std::size_t location) const {
  // Any index of an empty text, or past the end, gets no attributes.
  return location < length() ? attributes_ : NSAttributedStringAttributes{};
}

bool NSAttributedString::isEqual(const NSObject& other) const {
  const auto* text = dynamic_cast<const NSAttributedString*>(&other);
  return text != nullptr && text->string_ == string_ && text->attributes_ == attributes_;
}

}  // namespace platform
