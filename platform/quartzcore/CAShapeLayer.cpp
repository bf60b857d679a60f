#include "platform/quartzcore/CAShapeLayer.h"

#include "platform/coregraphics/CGContext.h"

namespace platform {

CAShapeLayer::CAShapeLayer() : fillColor_(opaqueBlack()) {}

void CAShapeLayer::drawInContext(CGContext& context) const {
  if (!path_ || !fillColor_) {
    return;
  }
  context.setFillColor(*fillColor_);
  context.addPath(*path_);
  context.fillPath(fillRule_ == CAShapeLayerFillRule::evenOdd ? CGPathFillRule::evenOdd : CGPathFillRule::winding);
}

}  // namespace platform
