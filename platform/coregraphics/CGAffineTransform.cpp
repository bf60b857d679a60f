/*
 * Holds the transform arithmetic kept out of the header, treating the six coefficients as a 3 × 3
 * matrix whose last column is fixed.
 */
#include "platform/coregraphics/CGAffineTransform.h"

namespace platform {

CGAffineTransform CGAffineTransform::rotation(CGFloat angle) {
  const CGFloat cosine = std::cos(angle);
  const CGFloat sine = std::sin(angle);
  return {cosine, sine, -sine, cosine, 0, 0};
}

CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& then) const {
  // Row-vector product, so a point goes through this transform first: translation(5, 0) then
  // scale(2, 2) gives tx 10.
  return {a * then.a + b * then.c,
          a * then.b + b * then.d,
          c * then.a + d * then.c,
          c * then.b + d * then.d,
          tx * then.a + ty * then.c + then.tx,
          tx * then.b + ty * then.d + then.ty};
}

CGAffineTransform CGAffineTransform::inverted() const {
  const CGFloat determinant = a * d - b * c;
  // A zero determinant has no inverse.
  if (determinant == 0) {
    return *this;
  }
  // Adjugate over determinant: scale(2, 4) inverts to a 0.5, d 0.25.
  return {d / determinant,
          -b / determinant,
          -c / determinant,
          a / determinant,
          (c * ty - d * tx) / determinant,
          (b * tx - a * ty) / determinant};
}

CGRect CGAffineTransform::apply(const CGRect& rect) const {
  // A translation moves the rectangle whole: no corners to map (layout's common case).
  if (a == 1 && b == 0 && c == 0 && d == 1 && !rect.isNull()) {
    return rect.standardized().offsetBy(tx, ty);
  }
  return boundingBoxOfMappedCorners(rect, [this](CGPoint point) { return apply(point); });
}

}  // namespace platform
