#pragma once

#include <memory>

#include "kit/sheet/SheetTransitionProtocol.h"
#include "platform/uikit/controllers/UIPercentDrivenInteractiveTransition.h"

namespace morvik {

// Moves a bottom sheet: up from below the container's bottom edge when
// presented, down by its own height when dismissed, each with a spring of
// 0.75 s and damping 0.9, on an interruptible animator that a finger can
// drive (the dismissal). One object serves every presentation and
// dismissal of the controller whose transitioning delegate holds it. Made
// with platform::make; main thread only.
class SheetTransition final : public platform::UIPercentDrivenInteractiveTransition, public SheetTransitionProtocol {
public:
  static constexpr platform::TimeInterval animationDuration = 0.75;
  static constexpr platform::CGFloat dampingRatio = 0.9;

  bool isPresenting() const { return isPresenting_; }
  void setIsPresenting(bool presenting) override { isPresenting_ = presenting; }
  void setWantsInteractiveStart(bool wants) override {
    UIPercentDrivenInteractiveTransition::setWantsInteractiveStart(wants);
  }
  std::shared_ptr<platform::UIViewControllerInteractiveTransitioning> interactionController() override;
  std::shared_ptr<platform::UIViewPropertyAnimator> dismissAnimator() const override { return dismissAnimator_; }
  std::shared_ptr<platform::UIViewPropertyAnimator> presentationAnimator() const { return presentationAnimator_; }

  void update(platform::CGFloat percentComplete) override {
    UIPercentDrivenInteractiveTransition::update(percentComplete);
  }
  void finish() override { UIPercentDrivenInteractiveTransition::finish(); }
  void cancel() override { UIPercentDrivenInteractiveTransition::cancel(); }

  // 0.75 s, whatever the context.
  platform::TimeInterval transitionDuration(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
  // Starts the current direction's animator, built when there is none.
  void animateTransition(const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
  // The current direction's animator, built when there is none, not started.
  // Without the views it moves, an animator with nothing to do (kept nowhere).
  std::shared_ptr<platform::UIViewPropertyAnimator> interruptibleAnimator(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;

private:
  std::shared_ptr<platform::UIViewPropertyAnimator> makePresentationAnimator(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context);
  std::shared_ptr<platform::UIViewPropertyAnimator> makeDismissAnimator(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context);

  bool isPresenting_ = true;
  // Each lives from its building until its completion.
  std::shared_ptr<platform::UIViewPropertyAnimator> dismissAnimator_;
  std::shared_ptr<platform::UIViewPropertyAnimator> presentationAnimator_;
};

}  // namespace morvik
