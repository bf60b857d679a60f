#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// The options of view animations, with the platform's raw values. The
// curve sits in bits 16–19 and the transition in bits 20–23.
struct MORVIK_PLATFORM_EXPORT UIViewAnimationOptions {
  unsigned rawValue = 0;

  static constexpr UIViewAnimationOptions layoutSubviews() { return {1U << 0}; }
  static constexpr UIViewAnimationOptions allowUserInteraction() { return {1U << 1}; }
  static constexpr UIViewAnimationOptions beginFromCurrentState() { return {1U << 2}; }
  static constexpr UIViewAnimationOptions repeat() { return {1U << 3}; }
  static constexpr UIViewAnimationOptions autoreverse() { return {1U << 4}; }
  static constexpr UIViewAnimationOptions curveEaseInOut() { return {0U << 16}; }
  static constexpr UIViewAnimationOptions curveEaseIn() { return {1U << 16}; }
  static constexpr UIViewAnimationOptions curveEaseOut() { return {2U << 16}; }
  static constexpr UIViewAnimationOptions curveLinear() { return {3U << 16}; }
  static constexpr UIViewAnimationOptions transitionNone() { return {0U << 20}; }
  static constexpr UIViewAnimationOptions transitionFlipFromLeft() { return {1U << 20}; }
  static constexpr UIViewAnimationOptions transitionFlipFromRight() { return {2U << 20}; }
  static constexpr UIViewAnimationOptions transitionCurlUp() { return {3U << 20}; }
  static constexpr UIViewAnimationOptions transitionCurlDown() { return {4U << 20}; }
  static constexpr UIViewAnimationOptions transitionCrossDissolve() { return {5U << 20}; }
  static constexpr UIViewAnimationOptions transitionFlipFromTop() { return {6U << 20}; }
  static constexpr UIViewAnimationOptions transitionFlipFromBottom() { return {7U << 20}; }

  constexpr bool contains(UIViewAnimationOptions options) const {
    return (rawValue & options.rawValue) == options.rawValue;
  }
  // The curve part alone (compare with the curve options).
  constexpr UIViewAnimationOptions curve() const { return {rawValue & (0xFU << 16)}; }
  // The transition part alone (compare with the transition options).
  constexpr UIViewAnimationOptions transition() const { return {rawValue & (0xFU << 20)}; }

  friend constexpr UIViewAnimationOptions operator|(UIViewAnimationOptions first, UIViewAnimationOptions second) {
    return {first.rawValue | second.rawValue};
  }
  friend constexpr bool operator==(UIViewAnimationOptions, UIViewAnimationOptions) = default;
};

// The curves of property animators and of the options above, by raw value.
enum class UIViewAnimationCurve { easeInOut = 0, easeIn = 1, easeOut = 2, linear = 3 };

}  // namespace platform
