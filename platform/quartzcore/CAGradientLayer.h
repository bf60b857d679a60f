#pragma once

#include <optional>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/quartzcore/CALayer.h"

namespace platform {

// A layer that draws an axial gradient over its bounds. `startPoint` and
// `endPoint` are unit coordinates of the bounds; without `locations` the
// colours are spread evenly; like the background, it keeps to the rounded
// corners. The end points animate. Main thread only.
class MORVIK_PLATFORM_EXPORT CAGradientLayer : public CALayer {
public:
  CAGradientLayer() = default;
  CAGradientLayer(const CAGradientLayer& layer) = default;

  const std::vector<CGColorRef>& colors() const { return colors_; }
  void setColors(std::vector<CGColorRef> colors) { colors_ = std::move(colors); }
  const std::optional<std::vector<CGFloat>>& locations() const { return locations_; }
  void setLocations(std::optional<std::vector<CGFloat>> locations) { locations_ = std::move(locations); }
  CGPoint startPoint() const { return startPoint_; }
  void setStartPoint(CGPoint point) { startPoint_ = point; }
  CGPoint endPoint() const { return endPoint_; }
  void setEndPoint(CGPoint point) { endPoint_ = point; }

  void drawInContext(CGContext& context) const override;
  // Adds "startPoint" and "endPoint" (points).
  std::optional<CAAnimationValue> valueForKeyPath(const std::string& keyPath) const override;
  bool setValueForKeyPath(const std::string& keyPath, const CAAnimationValue& value) override;

protected:
  std::shared_ptr<CALayer> presentationCopy() const override { return make<CAGradientLayer>(*this); }

private:
  std::vector<CGColorRef> colors_;
  std::optional<std::vector<CGFloat>> locations_;
  CGPoint startPoint_{0.5, 0};
  CGPoint endPoint_{0.5, 1};
};

}  // namespace platform
