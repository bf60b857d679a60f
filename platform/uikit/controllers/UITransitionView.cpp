/*
 * Brackets the container's layout with the presentation controller's will and did calls, and skips
 * both once that controller is gone.
 */
#include "platform/uikit/controllers/UITransitionView.h"

#include "platform/uikit/controllers/UIPresentationController.h"

namespace platform {

void UITransitionView::layoutSubviews() {
  // Locked once and held, so the did call reaches the controller that got the will call.
  const auto controller = presentationController_.lock();
  if (controller) {
    controller->containerViewWillLayoutSubviews();
  }
  UIView::layoutSubviews();
  if (controller) {
    controller->containerViewDidLayoutSubviews();
  }
}

}  // namespace platform
