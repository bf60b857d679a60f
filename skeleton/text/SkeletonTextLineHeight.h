#pragma once

#include <optional>

#include "platform/coregraphics/CGGeometry.h"

namespace morvik {

// The height of one placeholder text line: a fixed height, the line height
// of the view's font, or the view's own height constraint shared among its lines.
class SkeletonTextLineHeight {
public:
  enum class Kind { fixed, relativeToFont, relativeToConstraints };

  static SkeletonTextLineHeight fixed(platform::CGFloat height) { return {Kind::fixed, height}; }
  static SkeletonTextLineHeight relativeToFont() { return {Kind::relativeToFont, 0}; }
  static SkeletonTextLineHeight relativeToConstraints() { return {Kind::relativeToConstraints, 0}; }

  Kind kind() const { return kind_; }
  // The height of `fixed`; nullopt for the other kinds.
  std::optional<platform::CGFloat> fixedHeight() const {
    return kind_ == Kind::fixed ? std::optional(height_) : std::nullopt;
  }

  friend bool operator==(const SkeletonTextLineHeight&, const SkeletonTextLineHeight&) = default;

private:
  SkeletonTextLineHeight(Kind kind, platform::CGFloat height) : kind_(kind), height_(height) {}

  Kind kind_;
  platform::CGFloat height_;
};

}  // namespace morvik
