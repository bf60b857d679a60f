#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

namespace platform {

// The attributes a text carries here, by the platform's keys `.font` and
// `.foregroundColor`; an absent one is not set.
struct MORVIK_PLATFORM_EXPORT NSAttributedStringAttributes {
  std::shared_ptr<UIFont> font = nullptr;
  std::shared_ptr<UIColor> foregroundColor = nullptr;

  friend bool operator==(const NSAttributedStringAttributes& left, const NSAttributedStringAttributes& right) {
    return isEqual(left.font, right.font) && isEqual(left.foregroundColor, right.foregroundColor);
  }
};

// A text with attributes, here the same over the whole text (no ranges of
// their own). Lengths and indices count UTF-16 units, as the platform's do.
// Immutable; equal when text and attributes are.
class MORVIK_PLATFORM_EXPORT NSAttributedString : public NSObject {
public:
  explicit NSAttributedString(std::string string, NSAttributedStringAttributes attributes = {})
      : string_(std::move(string)), attributes_(std::move(attributes)) {}

  const std::string& string() const { return string_; }
  // In UTF-16 units: "é" is 1, an emoji outside the basic plane 2.
  std::size_t length() const;
  // The attributes at a UTF-16 index; none past the end.
  NSAttributedStringAttributes attributes(std::size_t location) const;

  bool isEqual(const NSObject& other) const override;

private:
  std::string string_;
  NSAttributedStringAttributes attributes_;
};

}  // namespace platform
