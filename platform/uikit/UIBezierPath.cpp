/*
 * Builds the two rectangle factories on a fresh UIBezierPath by filling its CGPath directly;
 * roundedRect turns the corner mask into four separate radii.
 */
#include "platform/uikit/UIBezierPath.h"

namespace platform {

std::shared_ptr<UIBezierPath> UIBezierPath::rect(const CGRect& rect) {
  auto path = make<UIBezierPath>();
  path->path_.addRect(rect);
  return path;
}

std::shared_ptr<UIBezierPath> UIBezierPath::roundedRect(const CGRect& rect, UIRectCorner corners, CGSize cornerRadii) {
  // A corner missing from the mask gets radius 0 and stays square; only cornerRadii.width is used,
  // never its height.
  const auto radius = [&](UIRectCorner corner) { return corners.contains(corner) ? cornerRadii.width : 0; };
  auto path = make<UIBezierPath>();
  path->path_.addRoundedRect(rect, radius(UIRectCorner::topLeft()), radius(UIRectCorner::topRight()),
                             radius(UIRectCorner::bottomRight()), radius(UIRectCorner::bottomLeft()));
  return path;
}

}  // namespace platform
