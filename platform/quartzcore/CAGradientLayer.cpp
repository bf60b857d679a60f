#include "platform/quartzcore/CAGradientLayer.h"

#include "platform/coregraphics/CGContext.h"

namespace platform {

void CAGradientLayer::drawInContext(CGContext& context) const {
  const CGRect& area = bounds();
  const auto inBounds = [&](CGPoint unit) {
    return CGPoint{area.origin.x + unit.x * area.size.width, area.origin.y + unit.y * area.size.height};
  };
  context.saveGState();
  context.addRect(area);
  context.clip();
  context.drawLinearGradient(colors_, locations_.value_or(std::vector<CGFloat>{}), inBounds(startPoint_),
                             inBounds(endPoint_));
  context.restoreGState();
}

}  // namespace platform
