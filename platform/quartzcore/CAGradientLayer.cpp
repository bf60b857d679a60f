/*
 * Draws a linear gradient over the layer's bounds, clipped to the same rounded outline as the
 * background, and adds "startPoint" and "endPoint" to the animatable key paths. Drawing turns the
 * unit end points into bounds coordinates. Any other key path goes to CALayer, so animations drive
 * these points the same way as the base layer's properties.
 */
#include "platform/quartzcore/CAGradientLayer.h"

#include "platform/coregraphics/CGContext.h"

namespace platform {

void CAGradientLayer::drawInContext(CGContext& context) const {
  const CGRect& area = bounds();
  // Maps a unit point into the bounds: with bounds {10, 20, 100, 40}, the default start (0.5, 0)
  // becomes (60, 20) and the end (0.5, 1) becomes (60, 60).
  const auto inBounds = [&](CGPoint unit) {
    return CGPoint{area.origin.x + unit.x * area.size.width, area.origin.y + unit.y * area.size.height};
  };
  // The saved state keeps the clip from reaching the sublayers, which are drawn after this in the
  // same state.
  context.saveGState();
  // The gradient keeps to the rounded corners, as the background does.
  context.addPath(boundsOutline());
  context.clip();
  context.drawLinearGradient(colors_, locations_.value_or(std::vector<CGFloat>{}), inBounds(startPoint_),
                             inBounds(endPoint_));
  context.restoreGState();
}

std::optional<CAAnimationValue> CAGradientLayer::valueForKeyPath(const std::string& keyPath) const {
  if (keyPath == "startPoint") {
    return startPoint_;
  }
  if (keyPath == "endPoint") {
    return endPoint_;
  }
  return CALayer::valueForKeyPath(keyPath);
}

bool CAGradientLayer::setValueForKeyPath(const std::string& keyPath, const CAAnimationValue& value) {
  CGPoint* point = keyPath == "startPoint" ? &startPoint_ : keyPath == "endPoint" ? &endPoint_ : nullptr;
  if (point == nullptr) {
    return CALayer::setValueForKeyPath(keyPath, value);
  }
  // A value of another kind leaves the point as it was and reports false.
  if (const auto* given = std::get_if<CGPoint>(&value)) {
    *point = *given;
    return true;
  }
  return false;
}

}  // namespace platform
