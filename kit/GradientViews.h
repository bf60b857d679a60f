#pragma once

#include <memory>
#include <vector>

#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// A view backed by a gradient layer that it sets up on every layout pass:
// its direction from two flags (top to bottom; left to right when
// horizontal; top-left to bottom-right when diagonal; top-right to
// bottom-left when both), then the locations and colours its subclass
// gives, each colour resolved for the view's traits (nil draws clear).
// Main thread only.
class GradientView : public platform::UIView {
public:
  using UIView::UIView;

  bool horizontalMode() const { return horizontalMode_; }
  void setHorizontalMode(bool horizontal) { horizontalMode_ = horizontal; }
  bool diagonalMode() const { return diagonalMode_; }
  void setDiagonalMode(bool diagonal) { diagonalMode_ = diagonal; }

  std::shared_ptr<platform::CAGradientLayer> gradientLayer() const;

  void layoutSubviews() override;

protected:
  std::shared_ptr<platform::CALayer> makeBackingLayer() const override;
  virtual std::vector<platform::CGFloat> gradientLocations() const = 0;
  virtual std::vector<std::shared_ptr<platform::UIColor>> gradientColors() const = 0;
  void applyColors() const;

private:
  bool horizontalMode_ = false;
  bool diagonalMode_ = false;
};

// Two colours, black at 0.05 to white at 0.95 until set. Setting a colour
// re-colours the layer at once.
class TwoGradientView : public GradientView {
public:
  using GradientView::GradientView;

  const std::shared_ptr<platform::UIColor>& startColor() const { return startColor_; }
  void setStartColor(std::shared_ptr<platform::UIColor> color);
  const std::shared_ptr<platform::UIColor>& endColor() const { return endColor_; }
  void setEndColor(std::shared_ptr<platform::UIColor> color);
  platform::CGFloat startLocation() const { return startLocation_; }
  void setStartLocation(platform::CGFloat location) { startLocation_ = location; }
  platform::CGFloat endLocation() const { return endLocation_; }
  void setEndLocation(platform::CGFloat location) { endLocation_ = location; }

protected:
  std::vector<platform::CGFloat> gradientLocations() const override { return {startLocation_, endLocation_}; }
  std::vector<std::shared_ptr<platform::UIColor>> gradientColors() const override { return {startColor_, endColor_}; }

private:
  std::shared_ptr<platform::UIColor> startColor_ = platform::UIColor::black();
  std::shared_ptr<platform::UIColor> endColor_ = platform::UIColor::white();
  platform::CGFloat startLocation_ = 0.05;
  platform::CGFloat endLocation_ = 0.95;
};

// Three colours, black at 0.05, grey at 0.45 and white at 0.95 until set;
// changes show at the next layout pass.
class ThreeGradientView : public GradientView {
public:
  using GradientView::GradientView;

  const std::shared_ptr<platform::UIColor>& startColor() const { return startColor_; }
  void setStartColor(std::shared_ptr<platform::UIColor> color) { startColor_ = std::move(color); }
  const std::shared_ptr<platform::UIColor>& midColor() const { return midColor_; }
  void setMidColor(std::shared_ptr<platform::UIColor> color) { midColor_ = std::move(color); }
  const std::shared_ptr<platform::UIColor>& endColor() const { return endColor_; }
  void setEndColor(std::shared_ptr<platform::UIColor> color) { endColor_ = std::move(color); }
  platform::CGFloat startLocation() const { return startLocation_; }
  void setStartLocation(platform::CGFloat location) { startLocation_ = location; }
  platform::CGFloat midLocation() const { return midLocation_; }
  void setMidLocation(platform::CGFloat location) { midLocation_ = location; }
  platform::CGFloat endLocation() const { return endLocation_; }
  void setEndLocation(platform::CGFloat location) { endLocation_ = location; }

protected:
  std::vector<platform::CGFloat> gradientLocations() const override {
    return {startLocation_, midLocation_, endLocation_};
  }
  std::vector<std::shared_ptr<platform::UIColor>> gradientColors() const override {
    return {startColor_, midColor_, endColor_};
  }

private:
  std::shared_ptr<platform::UIColor> startColor_ = platform::UIColor::black();
  std::shared_ptr<platform::UIColor> midColor_ = platform::UIColor::gray();
  std::shared_ptr<platform::UIColor> endColor_ = platform::UIColor::white();
  platform::CGFloat startLocation_ = 0.05;
  platform::CGFloat midLocation_ = 0.45;
  platform::CGFloat endLocation_ = 0.95;
};

}  // namespace morvik
