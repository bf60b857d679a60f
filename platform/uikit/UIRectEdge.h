/*
 * Edge sets are bit masks where each single edge owns one bit, `all()` is their union, and `|`
 * joins two sets by or-ing their masks.
 */
#pragma once

namespace platform {

// A set of a rectangle's edges, with the platform's bit values.
struct UIRectEdge {
  unsigned rawValue = 0;

  static constexpr UIRectEdge none() { return {0}; }
  static constexpr UIRectEdge top() { return {1}; }
  static constexpr UIRectEdge left() { return {2}; }
  static constexpr UIRectEdge bottom() { return {4}; }
  static constexpr UIRectEdge right() { return {8}; }
  static constexpr UIRectEdge all() { return {15}; }

  // True only when every bit of `edges` is also set here, so `contains(none())` is always true.
  constexpr bool contains(UIRectEdge edges) const { return (rawValue & edges.rawValue) == edges.rawValue; }
  friend constexpr UIRectEdge operator|(UIRectEdge first, UIRectEdge second) {
    return {first.rawValue | second.rawValue};
  }
  friend constexpr bool operator==(UIRectEdge, UIRectEdge) = default;
};

}  // namespace platform
