#pragma once

#include <memory>

#include "kit/sheet/SheetTransitionProtocol.h"

namespace morvik {

// Presents a controller as a bottom sheet: a SheetPresentationViewController
// places it and the one transition moves it both ways and drives its
// interactive dismissal. The presented controller keeps this object (the
// platform holds a transitioning delegate weakly) and sets the custom
// modal presentation style. Main thread only.
class SheetTransitioningDelegate final : public platform::UIViewControllerTransitioningDelegate {
public:
  // The transition is required.
  explicit SheetTransitioningDelegate(std::shared_ptr<SheetTransitionProtocol> transition);

  const std::shared_ptr<SheetTransitionProtocol>& transition() const { return transition_; }

  // A presentation never starts interactively.
  std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
      const std::shared_ptr<platform::UIViewController>& presented,
      const std::shared_ptr<platform::UIViewController>& presenting,
      const std::shared_ptr<platform::UIViewController>& source) override;
  std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
      const std::shared_ptr<platform::UIViewController>& dismissed) override;
  // Always the transition: whether a dismissal waits for a finger is its
  // wants-interactive-start, set by whoever starts the dismissal.
  std::shared_ptr<platform::UIViewControllerInteractiveTransitioning> interactionControllerForDismissal(
      const std::shared_ptr<platform::UIViewControllerAnimatedTransitioning>& animator) override;
  std::shared_ptr<platform::UIPresentationController> presentationController(
      const std::shared_ptr<platform::UIViewController>& presented,
      const std::shared_ptr<platform::UIViewController>& presenting,
      const std::shared_ptr<platform::UIViewController>& source) override;

private:
  std::shared_ptr<SheetTransitionProtocol> transition_;
};

}  // namespace morvik
