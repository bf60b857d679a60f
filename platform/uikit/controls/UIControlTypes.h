#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

class NSObject;
class UIControl;
class UIEvent;

// The events a control sends actions for: a set of bits, the platform's values.
struct MORVIK_PLATFORM_EXPORT UIControlEvents {
  std::uint64_t rawValue = 0;

  static constexpr UIControlEvents touchDown() { return {1U << 0}; }
  static constexpr UIControlEvents touchUpInside() { return {1U << 6}; }
  static constexpr UIControlEvents touchUpOutside() { return {1U << 7}; }
  static constexpr UIControlEvents touchCancel() { return {1U << 8}; }
  static constexpr UIControlEvents valueChanged() { return {1U << 12}; }
  static constexpr UIControlEvents primaryActionTriggered() { return {1U << 13}; }
  static constexpr UIControlEvents allTouchEvents() { return {0x0FFFU}; }
  static constexpr UIControlEvents allEvents() { return {0xFFFFFFFFU}; }

  constexpr bool intersects(UIControlEvents other) const { return (rawValue & other.rawValue) != 0; }
  friend constexpr UIControlEvents operator|(UIControlEvents left, UIControlEvents right) {
    return {left.rawValue | right.rawValue};
  }
  friend constexpr bool operator==(UIControlEvents, UIControlEvents) = default;
};

// A control's state: normal (no bit), or any of highlighted, disabled and selected.
struct MORVIK_PLATFORM_EXPORT UIControlState {
  unsigned rawValue = 0;

  static constexpr UIControlState normal() { return {0}; }
  static constexpr UIControlState highlighted() { return {1U << 0}; }
  static constexpr UIControlState disabled() { return {1U << 1}; }
  static constexpr UIControlState selected() { return {1U << 2}; }

  friend constexpr UIControlState operator|(UIControlState left, UIControlState right) {
    return {left.rawValue | right.rawValue};
  }
  friend constexpr bool operator==(UIControlState, UIControlState) = default;
  friend constexpr bool operator<(UIControlState left, UIControlState right) { return left.rawValue < right.rawValue; }
};

// An action method, as a selector names one: `method` runs on the target
// (null when the action was added without one) with the sender and the event
// (null when sent in code). Actions are told apart by name.
struct MORVIK_PLATFORM_EXPORT Selector {
  std::string name;
  std::function<void(NSObject* target, UIControl& sender, const UIEvent* event)> method;

  // The selector of a member function `void T::name(UIControl& sender)`.
  template <typename T>
  static Selector of(std::string name, void (T::*member)(UIControl&)) {
    return {std::move(name), [member](NSObject* target, UIControl& sender, const UIEvent*) {
              if (auto* object = dynamic_cast<T*>(target)) {
                (object->*member)(sender);
              }
            }};
  }
};

}  // namespace platform
