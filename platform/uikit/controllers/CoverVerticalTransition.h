#pragma once

#include <memory>

#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace platform {

// The platform's animation when no transitioning delegate gives one: the
// presented view rises from below the container to its final frame, and
// sinks below it again on dismissal, over `duration` with ease in and out.
// It adds the presented view to the container when presenting; the
// transition completes when the motion ends (not completed when it was
// cancelled). Offers no interruptible animator.
class CoverVerticalTransition : public UIViewControllerAnimatedTransitioning {
public:
  static constexpr TimeInterval duration = 0.35;

  explicit CoverVerticalTransition(bool presenting) : presenting_(presenting) {}

  TimeInterval transitionDuration(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override;
  void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override;

private:
  bool presenting_;
};

}  // namespace platform
