#pragma once

#include <memory>

#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace morvik {

// A panel's modal presentation: moves it from hidden to its layout's
// initial state with its presenting animator, held back (the core
// suspended) until the platform starts it. The animator is the
// transition's interruptible animator, the same one however often it is
// asked; the transition completes when the move ends, unless cancelled.
// Presenting a panel that is not hidden stops the process.
class ModalPresentTransition : public platform::UIViewControllerAnimatedTransitioning {
public:
  platform::TimeInterval transitionDuration(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
  void animateTransition(const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
  std::shared_ptr<platform::UIViewPropertyAnimator> interruptibleAnimator(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
};

// A panel's modal dismissal: moves it to hidden with its dismissing
// animator, in the same way.
class ModalDismissTransition : public platform::UIViewControllerAnimatedTransitioning {
public:
  platform::TimeInterval transitionDuration(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
  void animateTransition(const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
  std::shared_ptr<platform::UIViewPropertyAnimator> interruptibleAnimator(
      const std::shared_ptr<platform::UIViewControllerContextTransitioning>& context) override;
};

}  // namespace morvik
