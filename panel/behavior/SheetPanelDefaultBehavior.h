#pragma once

#include "panel/behavior/SheetPanelBehavior.h"

namespace morvik {

// The behavior every panel starts with: a critically damped spring of
// 0.4 s, projection at the normal scroll deceleration, redirection half
// way, no rubber banding, and a removal threshold that can be changed.
// It does not answer shouldProjectMomentum, so a fling never skips a state.
class SheetPanelDefaultBehavior : public SheetPanelBehavior {
public:
  explicit SheetPanelDefaultBehavior(double removalInteractionVelocityThreshold = 5.5)
      : removalInteractionVelocityThreshold_(removalInteractionVelocityThreshold) {}

  std::optional<double> springDecelerationRate() override;
  std::optional<double> springResponseTime() override { return 0.4; }
  std::optional<double> momentumProjectionRate() override;
  std::optional<double> redirectionalProgress(SheetPanelHost& panel, const std::shared_ptr<SheetPanelState>& from,
                                              const std::shared_ptr<SheetPanelState>& to) override;
  std::optional<bool> allowsRubberBanding(platform::UIRectEdge edge) override;
  std::optional<double> removalInteractionVelocityThreshold() override { return removalInteractionVelocityThreshold_; }
  void setRemovalInteractionVelocityThreshold(double threshold) { removalInteractionVelocityThreshold_ = threshold; }

private:
  double removalInteractionVelocityThreshold_;
};

}  // namespace morvik
