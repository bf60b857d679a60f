#include "platform/coregraphics/CGAffineTransform.h"

namespace platform {

CGAffineTransform CGAffineTransform::rotation(CGFloat angle) {
  const CGFloat cosine = std::cos(angle);
  const CGFloat sine = std::sin(angle);
  return {cosine, sine, -sine, cosine, 0, 0};
}

CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& then) const {
  return {a * then.a + b * then.c,
          a * then.b + b * then.d,
          c * then.a + d * then.c,
          c * then.b + d * then.d,
          tx * then.a + ty * then.c + then.tx,
          tx * then.b + ty * then.d + then.ty};
}

CGAffineTransform CGAffineTransform::inverted() const {
  const CGFloat determinant = a * d - b * c;
  if (determinant == 0) {
    return *this;
  }
  return {d / determinant,
          -b / determinant,
          -c / determinant,
          a / determinant,
          (c * ty - d * tx) / determinant,
          (b * tx - a * ty) / determinant};
}

CGRect CGAffineTransform::apply(const CGRect& rect) const {
  if (rect.isNull()) {
    return rect;
  }
  const CGPoint corners[] = {apply(CGPoint{rect.minX(), rect.minY()}), apply(CGPoint{rect.maxX(), rect.minY()}),
                             apply(CGPoint{rect.minX(), rect.maxY()}), apply(CGPoint{rect.maxX(), rect.maxY()})};
  CGFloat left = corners[0].x;
  CGFloat right = corners[0].x;
  CGFloat top = corners[0].y;
  CGFloat bottom = corners[0].y;
  for (const CGPoint& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace platform
