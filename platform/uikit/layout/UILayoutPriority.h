#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// How much a layout constraint matters, from 1 to 1000; 1000 is required
// (hard), anything less is optional. Each distinct value is a level of its
// own: 999 is never traded against any number of 998s. A plain value.
struct MORVIK_PLATFORM_EXPORT UILayoutPriority {
  float rawValue = 1000;

  constexpr UILayoutPriority() = default;
  constexpr UILayoutPriority(float value) : rawValue(value) {}  // NOLINT: reads as a number, as on the platform

  static constexpr UILayoutPriority required() { return {1000}; }
  static constexpr UILayoutPriority defaultHigh() { return {750}; }
  static constexpr UILayoutPriority defaultLow() { return {250}; }
  static constexpr UILayoutPriority fittingSizeLevel() { return {50}; }

  constexpr bool isRequired() const { return rawValue >= 1000; }

  friend constexpr UILayoutPriority operator+(UILayoutPriority priority, float delta) {
    return {priority.rawValue + delta};
  }
  friend constexpr UILayoutPriority operator-(UILayoutPriority priority, float delta) {
    return {priority.rawValue - delta};
  }
  friend constexpr auto operator<=>(UILayoutPriority, UILayoutPriority) = default;
};

}  // namespace platform
