#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

namespace morvik {

// The small bar near the surface's inner edge that shows where to grab the
// panel. Touches on it fall through to the surface, whose pan recognizer
// takes them. `barColor` is the colour it starts with; changing it later
// does not recolour the bar (set the background colour too). Main thread only.
class GrabberView : public platform::UIView {
public:
  GrabberView() : UIView(platform::CGRect::zero()) {}

  std::string className() const override { return "SheetPanelGrabberView"; }

  const std::shared_ptr<platform::UIColor>& barColor() const { return barColor_; }
  void setBarColor(std::shared_ptr<platform::UIColor> color) { barColor_ = std::move(color); }

  void layoutSubviews() override;
  std::shared_ptr<platform::UIView> hitTest(platform::CGPoint point, const platform::UIEvent* event) const override;

protected:
  void didInit() override;

private:
  std::shared_ptr<platform::UIColor> barColor_ = platform::UIColor::withDisplayP3(0.76, 0.77, 0.76, 1.0);
};

}  // namespace morvik
