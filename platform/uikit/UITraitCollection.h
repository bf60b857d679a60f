#pragma once

#include <functional>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

enum class UIUserInterfaceStyle { unspecified = 0, light = 1, dark = 2 };
enum class UIUserInterfaceSizeClass { unspecified = 0, compact = 1, regular = 2 };
enum class UITraitEnvironmentLayoutDirection { unspecified = -1, leftToRight = 0, rightToLeft = 1 };

// The names of the text-size settings; empty is unspecified. Names are
// static text, so trait collections, copied on every look, copy no string.
struct MORVIK_PLATFORM_EXPORT UIContentSizeCategory {
  static constexpr std::string_view unspecified{};
  static constexpr std::string_view large = "UICTContentSizeCategoryL";
};

// The environment a view or controller is drawn in: light or dark style,
// display scale (0 outside a window), size classes, text size and layout
// direction. A value; views derive theirs from the window down, each
// level's override applied on the way.
struct MORVIK_PLATFORM_EXPORT UITraitCollection {
  UIUserInterfaceStyle userInterfaceStyle = UIUserInterfaceStyle::unspecified;
  CGFloat displayScale = 0;
  UIUserInterfaceSizeClass horizontalSizeClass = UIUserInterfaceSizeClass::unspecified;
  UIUserInterfaceSizeClass verticalSizeClass = UIUserInterfaceSizeClass::unspecified;
  std::string_view preferredContentSizeCategory = UIContentSizeCategory::unspecified;
  UITraitEnvironmentLayoutDirection layoutDirection = UITraitEnvironmentLayoutDirection::unspecified;

  // The traits dynamic colours resolve with at the moment, per thread: set
  // while views are laid out, drawn, told of trait changes and their colours
  // resolved; otherwise the main screen's.
  static UITraitCollection current();
  static void setCurrent(const UITraitCollection& traits);
  // Runs `work` with `current` set to these traits, restoring it afterwards.
  void performAsCurrent(const std::function<void()>& work) const;

  // Whether resolving dynamic colours for `other` may give other colours.
  bool hasDifferentColorAppearance(const UITraitCollection& other) const {
    return userInterfaceStyle != other.userInterfaceStyle;
  }

  friend bool operator==(const UITraitCollection&, const UITraitCollection&) = default;
};

}  // namespace platform
