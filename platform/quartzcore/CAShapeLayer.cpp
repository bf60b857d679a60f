/*
 * Draws the layer's path filled with its colour and rule, and exposes the fill colour to key-path
 * reads and writes so it can be animated; every other key path goes to CALayer.
 */
#include "platform/quartzcore/CAShapeLayer.h"

#include "platform/coregraphics/CGContext.h"

namespace platform {

CAShapeLayer::CAShapeLayer() : fillColor_(opaqueBlack()) {}

void CAShapeLayer::drawInContext(CGContext& context) const {
  // Without a path or a colour nothing is drawn, not even a transparent fill.
  if (!path_ || !fillColor_) {
    return;
  }
  context.setFillColor(*fillColor_);
  context.addPath(*path_);
  // Only evenOdd picks the even-odd rule; nonZero maps to the context's winding rule.
  context.fillPath(fillRule_ == CAShapeLayerFillRule::evenOdd ? CGPathFillRule::evenOdd : CGPathFillRule::winding);
}

std::optional<CAAnimationValue> CAShapeLayer::valueForKeyPath(const std::string& keyPath) const {
  return keyPath == "fillColor" ? std::optional<CAAnimationValue>(fillColor_) : CALayer::valueForKeyPath(keyPath);
}

bool CAShapeLayer::setValueForKeyPath(const std::string& keyPath, const CAAnimationValue& value) {
  if (keyPath != "fillColor") {
    return CALayer::setValueForKeyPath(keyPath, value);
  }
  // A value of any other kind is refused and the colour stays as it was.
  if (const auto* given = std::get_if<CGColorRef>(&value)) {
    fillColor_ = *given;
    return true;
  }
  return false;
}

}  // namespace platform
