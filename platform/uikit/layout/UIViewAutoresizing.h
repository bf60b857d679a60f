#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// UIView.AutoresizingMask: which of a view's margins and sizes follow its
// superview's size. The raw values are the platform's. A plain value.
struct MORVIK_PLATFORM_EXPORT UIViewAutoresizing {
  unsigned rawValue = 0;

  static constexpr UIViewAutoresizing none() { return {0}; }
  static constexpr UIViewAutoresizing flexibleLeftMargin() { return {1}; }
  static constexpr UIViewAutoresizing flexibleWidth() { return {2}; }
  static constexpr UIViewAutoresizing flexibleRightMargin() { return {4}; }
  static constexpr UIViewAutoresizing flexibleTopMargin() { return {8}; }
  static constexpr UIViewAutoresizing flexibleHeight() { return {16}; }
  static constexpr UIViewAutoresizing flexibleBottomMargin() { return {32}; }

  constexpr bool contains(UIViewAutoresizing other) const { return (rawValue & other.rawValue) == other.rawValue; }
  friend constexpr UIViewAutoresizing operator|(UIViewAutoresizing left, UIViewAutoresizing right) {
    return {left.rawValue | right.rawValue};
  }
  friend constexpr bool operator==(UIViewAutoresizing, UIViewAutoresizing) = default;
};

}  // namespace platform
