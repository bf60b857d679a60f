#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace platform {

class UIPresentationController;

// The context of one presentation or dismissal, given to its animator and
// interaction controller, and to the coordinator's blocks. It reports its
// end once, through `onComplete`, to the transition engine that made it.
// Made with std::make_shared. Holds both controllers and the presentation controller strongly for as
// long as someone holds it (the engine until the transition ends). Main
// thread only.
class TransitionContext final : public UIViewControllerContextTransitioning,
                                public UIViewControllerTransitionCoordinatorContext,
                                public std::enable_shared_from_this<TransitionContext> {
public:
  struct Sides {
    bool presenting = true;  // a presentation; false for a dismissal
    bool animated = false;
    std::shared_ptr<UIViewController> presenter;
    std::shared_ptr<UIViewController> presented;
    std::shared_ptr<UIPresentationController> presentationController;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
  };

  TransitionContext(Sides sides, std::function<void(bool didComplete)> onComplete)
      : sides_(std::move(sides)), onComplete_(std::move(onComplete)) {}

  std::shared_ptr<UIView> containerView() const override;
  bool isAnimated() const override { return sides_.animated; }
  bool isInteractive() const override { return interactive_; }
  bool transitionWasCancelled() const override { return cancelled_; }
  bool isCancelled() const override { return cancelled_; }
  UIModalPresentationStyle presentationStyle() const override;
  TimeInterval transitionDuration() const override;

  void updateInteractiveTransition(CGFloat percentComplete) override;
  void finishInteractiveTransition() override;
  void cancelInteractiveTransition() override;
  void pauseInteractiveTransition() override;
  void completeTransition(bool didComplete) override;

  std::shared_ptr<UIViewController> viewController(UITransitionContextViewControllerKey key) const override;
  std::shared_ptr<UIView> view(UITransitionContextViewKey key) const override;
  CGRect initialFrame(const UIViewController& controller) const override;
  CGRect finalFrame(const UIViewController& controller) const override;

  // For the interaction controller: the animator the transition runs with.
  const std::shared_ptr<UIViewControllerAnimatedTransitioning>& animator() const { return sides_.animator; }
  // Set when the transition starts driven by hand.
  void setInteractive(bool interactive) { interactive_ = interactive; }
  bool hasCompleted() const { return completed_; }
  CGFloat percentComplete() const { return percentComplete_; }

private:
  // The presenter's view, when the presentation takes it away.
  std::shared_ptr<UIView> presenterViewIfMoved() const;

  Sides sides_;
  std::function<void(bool)> onComplete_;
  bool interactive_ = false;
  bool cancelled_ = false;
  bool completed_ = false;
  CGFloat percentComplete_ = 0;
};

}  // namespace platform
