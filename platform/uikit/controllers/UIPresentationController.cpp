/*
 * Base presentation behaviour. It holds both controllers weakly, hands out the presented
 * controller's view through view(), and frames that view over the container's full bounds, or a
 * zero frame until a container exists.
 */
#include "platform/uikit/controllers/UIPresentationController.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

namespace platform {

UIPresentationController::UIPresentationController(const std::shared_ptr<UIViewController>& presentedViewController,
                                                   const std::shared_ptr<UIViewController>& presentingViewController)
    : presented_(presentedViewController), presenting_(presentingViewController) {}

std::shared_ptr<UIView> UIPresentationController::presentedView() const {
  const auto presented = presentedViewController();
  // Null once the presented controller is gone.
  return presented ? presented->view() : nullptr;
}

CGRect UIPresentationController::frameOfPresentedViewInContainerView() const {
  return containerView_ ? containerView_->bounds() : CGRect::zero();
}

}  // namespace platform
