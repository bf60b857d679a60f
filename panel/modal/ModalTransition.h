#pragma once

#include <memory>

#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace morvik {

// The transitioning delegate of every panel controller: a presented panel
// is placed by a PresentationController and moved by the panel's own
// animators (ModalPresentTransition, ModalDismissTransition). Nothing else
// is ever presented with it. Kept by its panel for the panel's life.
class ModalTransition : public platform::UIViewControllerTransitioningDelegate {
public:
  std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
      const std::shared_ptr<platform::UIViewController>& presented,
      const std::shared_ptr<platform::UIViewController>& presenting,
      const std::shared_ptr<platform::UIViewController>& source) override;
  std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
      const std::shared_ptr<platform::UIViewController>& dismissed) override;
  std::shared_ptr<platform::UIPresentationController> presentationController(
      const std::shared_ptr<platform::UIViewController>& presented,
      const std::shared_ptr<platform::UIViewController>& presenting,
      const std::shared_ptr<platform::UIViewController>& source) override;
};

}  // namespace morvik
