#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UIColor.h"

namespace morvik {

// How a panel's surface looks: background, corners, border and any number
// of shadows drawn outside its container. A mutable description the surface
// reads at layout; assign it to the surface again after changing its shadow
// list. Main thread only.
class SurfaceAppearance : public platform::NSObject {
public:
  // One shadow around the container.
  class Shadow : public platform::NSObject {
  public:
    std::string className() const override { return "SheetPanelSurfaceAppearanceShadow"; }

    // Kept for callers; the surface draws every shadow of the list.
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    const std::shared_ptr<platform::UIColor>& color() const { return color_; }
    void setColor(std::shared_ptr<platform::UIColor> color) { color_ = std::move(color); }
    platform::CGSize offset() const { return offset_; }
    void setOffset(platform::CGSize offset) { offset_ = offset; }
    float opacity() const { return opacity_; }
    void setOpacity(float opacity) { opacity_ = opacity; }
    platform::CGFloat radius() const { return radius_; }
    void setRadius(platform::CGFloat radius) { radius_ = radius; }
    // How far the shadow's outline grows past the container on every side.
    platform::CGFloat spread() const { return spread_; }
    void setSpread(platform::CGFloat spread) { spread_ = spread; }

  private:
    bool hidden_ = false;
    std::shared_ptr<platform::UIColor> color_ = platform::UIColor::black();
    platform::CGSize offset_{0, 1};
    float opacity_ = 0.2F;
    platform::CGFloat radius_ = 3;
    platform::CGFloat spread_ = 0;
  };

  std::string className() const override { return "SheetPanelSurfaceAppearance"; }

  // Nil leaves the container without a background.
  const std::shared_ptr<platform::UIColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::shared_ptr<platform::UIColor> color) { backgroundColor_ = std::move(color); }
  platform::CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(platform::CGFloat radius) { cornerRadius_ = radius; }
  // A name of CALayerCornerCurve; circular until one is set.
  std::string cornerCurve() const;
  void setCornerCurve(std::string curve) { cornerCurve_ = std::move(curve); }
  // One default shadow at first.
  const std::vector<std::shared_ptr<Shadow>>& shadows() const { return shadows_; }
  void setShadows(std::vector<std::shared_ptr<Shadow>> shadows) { shadows_ = std::move(shadows); }
  // Nil: no border colour.
  const std::shared_ptr<platform::UIColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::shared_ptr<platform::UIColor> color) { borderColor_ = std::move(color); }
  platform::CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(platform::CGFloat width) { borderWidth_ = width; }

private:
  std::shared_ptr<platform::UIColor> backgroundColor_ = platform::UIColor::systemBackground();
  platform::CGFloat cornerRadius_ = 0;
  std::optional<std::string> cornerCurve_;
  std::vector<std::shared_ptr<Shadow>> shadows_{platform::make<Shadow>()};
  std::shared_ptr<platform::UIColor> borderColor_;
  platform::CGFloat borderWidth_ = 0;
};

}  // namespace morvik
