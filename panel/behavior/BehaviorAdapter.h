#pragma once

#include <memory>

#include "panel/behavior/SheetPanelBehavior.h"
#include "panel/behavior/SheetPanelDefaultBehavior.h"
#include "platform/coregraphics/CGGeometry.h"

namespace morvik {

class SheetPanelHost;

// How the panel's motion code reads its behavior: each value the behavior
// answers, or the default behavior's value when it does not answer or
// answers something outside the value's meaning (a deceleration rate not
// between 0 and 1, a response time that is not a positive number, a
// projection rate of 1 or more); the redirection progress is clamped to
// 0…1. Owned by the panel's interaction core; the panel, handed to the
// behavior's questions, is not owned. Main thread only.
class BehaviorAdapter {
public:
  // The factor by which a rubber-banded drag gives way past an anchor.
  static constexpr platform::CGFloat rubberBandStiffness = 0.55;

  BehaviorAdapter(SheetPanelHost& panel, std::shared_ptr<SheetPanelBehavior> behavior)
      : panel_(panel), behavior_(std::move(behavior)) {}

  const std::shared_ptr<SheetPanelBehavior>& behavior() const { return behavior_; }
  void setBehavior(std::shared_ptr<SheetPanelBehavior> behavior) { behavior_ = std::move(behavior); }

  double springDecelerationRate() const;
  double springResponseTime() const;
  double momentumProjectionRate() const;
  bool shouldProjectMomentum(const std::shared_ptr<SheetPanelState>& to) const;
  double redirectionalProgress(const std::shared_ptr<SheetPanelState>& from,
                               const std::shared_ptr<SheetPanelState>& to) const;
  bool allowsRubberBanding(platform::UIRectEdge edge) const;
  double removalInteractionVelocityThreshold() const;

  // A dragged coordinate of the moving edge given way past the outermost
  // anchors: below `lowest` when the top edge allows rubber banding, beyond
  // `highest` when the bottom edge does (those two edges for every panel
  // position). It approaches `base` past the anchor and never reaches it;
  // without a positive base nothing gives way.
  platform::CGFloat rubberBanded(platform::CGFloat coordinate, platform::CGFloat lowest, platform::CGFloat highest,
                                 platform::CGFloat base) const;

private:
  SheetPanelHost& panel_;
  std::shared_ptr<SheetPanelBehavior> behavior_;
  // Where every default comes from.
  mutable SheetPanelDefaultBehavior defaults_;
};

}  // namespace morvik
