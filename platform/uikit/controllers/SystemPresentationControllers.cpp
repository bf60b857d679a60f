/*
 * Gives the full-screen and page-sheet controllers their layout: each time the container lays out,
 * the presented view is set to the controller's frame, but only while that view sits directly in
 * the container, so a view not yet placed or already taken out is left alone.
 */
#include "platform/uikit/controllers/SystemPresentationControllers.h"

#include "platform/uikit/UIView.h"

namespace platform {
namespace {

// Keeps the presented view where the controller puts it, once it is in the container.
void placePresentedView(const UIPresentationController& controller) {
  const auto view = controller.presentedView();
  const auto& container = controller.containerView();
  if (view && container && view->superview() == container) {
    view->setFrame(controller.frameOfPresentedViewInContainerView());
  }
}

}  // namespace

void FullScreenPresentationController::containerViewWillLayoutSubviews() { placePresentedView(*this); }

CGRect PageSheetPresentationController::frameOfPresentedViewInContainerView() const {
  const auto& container = containerView();
  if (!container) {
    return CGRect::zero();
  }
  // The sheet starts below the safe area's top plus `topGap`, and its height is clamped at zero.
  // For example, bounds 390×844 with a safe top of 47 give top 57 and the frame (0, 57, 390, 787).
  const CGRect bounds = container->bounds();
  const CGFloat top = container->safeAreaInsets().top + topGap;
  return {bounds.minX(), bounds.minY() + top, bounds.width(), std::max(bounds.height() - top, 0.0)};
}

void PageSheetPresentationController::containerViewWillLayoutSubviews() { placePresentedView(*this); }

}  // namespace platform
