#pragma once

#include <optional>

#include "platform/PlatformExport.h"
#include "platform/quartzcore/CALayer.h"

namespace platform {

// How a shape layer decides the inside of its path.
enum class CAShapeLayerFillRule { nonZero, evenOdd };

// A layer that fills a path, given in its bounds space. The fill colour
// starts opaque black, as on the platform; no colour fills nothing. Main thread only.
class MORVIK_PLATFORM_EXPORT CAShapeLayer : public CALayer {
public:
  CAShapeLayer();
  CAShapeLayer(const CAShapeLayer& layer) = default;

  const std::optional<CGPath>& path() const { return path_; }
  void setPath(std::optional<CGPath> path) { path_ = std::move(path); }
  const CGColorRef& fillColor() const { return fillColor_; }
  void setFillColor(CGColorRef color) { fillColor_ = std::move(color); }
  CAShapeLayerFillRule fillRule() const { return fillRule_; }
  void setFillRule(CAShapeLayerFillRule rule) { fillRule_ = rule; }

  void drawInContext(CGContext& context) const override;
  // Adds "fillColor" (colour).
  std::optional<CAAnimationValue> valueForKeyPath(const std::string& keyPath) const override;
  bool setValueForKeyPath(const std::string& keyPath, const CAAnimationValue& value) override;

protected:
  std::shared_ptr<CALayer> presentationCopy() const override { return make<CAShapeLayer>(*this); }

private:
  std::optional<CGPath> path_;
  CGColorRef fillColor_;
  CAShapeLayerFillRule fillRule_ = CAShapeLayerFillRule::nonZero;
};

}  // namespace platform
