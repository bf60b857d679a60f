#pragma once

#include <optional>

namespace morvik {

// How many placeholder text lines to draw: a number of the caller's, or
// what the view itself says. A plain integer makes `custom(n)`.
class SkeletonTextNumberOfLines {
public:
  // Implicit: an integer literal is a custom count, as on the platform.
  constexpr SkeletonTextNumberOfLines(int lines) : custom_(lines) {}

  static constexpr SkeletonTextNumberOfLines custom(int lines) { return {lines}; }
  static constexpr SkeletonTextNumberOfLines inherited() { return SkeletonTextNumberOfLines(std::nullopt); }

  // The count of `custom`; nullopt for `inherited`.
  constexpr std::optional<int> customLines() const { return custom_; }

  friend constexpr bool operator==(const SkeletonTextNumberOfLines&, const SkeletonTextNumberOfLines&) = default;

private:
  constexpr explicit SkeletonTextNumberOfLines(std::optional<int> custom) : custom_(custom) {}

  std::optional<int> custom_;
};

}  // namespace morvik
