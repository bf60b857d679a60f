#include "panel/modal/PresentationController.h"

#include "panel/controller/SheetPanelController.h"
#include "panel/modal/PresentedPanel.h"
#include "panel/state/SheetPanelState.h"
#include "panel/views/PassthroughView.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UIView.h"

namespace morvik {

std::shared_ptr<SheetPanelController> PresentationController::panel() const {
  return requiredPanel(presentedViewController());
}

void PresentationController::placePanelView() const {
  const auto& container = containerView();
  if (!container) {
    platform::fatalError("A panel's presentation has no container view");
  }
  const auto root = panel()->view();
  // Put back only when something took it away: re-adding a view in place
  // would lay the container out again, and this runs in its every layout.
  if (root->superview() != container || root->frame() != container->bounds()) {
    root->setFrame(container->bounds());
    root->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                              platform::UIViewAutoresizing::flexibleHeight());
    container->addSubview(root);
  }
}

void PresentationController::presentationTransitionWillBegin() { placePanelView(); }

void PresentationController::containerViewWillLayoutSubviews() {
  const auto presented = panel();
  // What the panel presents lies over it in a container of its own.
  if (presented->presentedViewController()) {
    return;
  }
  placePanelView();
  if (const auto root = std::dynamic_pointer_cast<PassthroughView>(presented->view())) {
    const auto presenter = presentingViewController();
    root->setEventForwardingView(presenter ? presenter->view() : nullptr);
  }
}

void PresentationController::presentationTransitionDidEnd(bool) {
  const auto presented = panel();
  if (presented->state() == SheetPanelState::Hidden()) {
    presented->show(false);
  }
}

void PresentationController::dismissalTransitionDidEnd(bool) {
  const auto presented = panel();
  if (presented->state() != SheetPanelState::Hidden()) {
    presented->hide(false);
  }
  presented->view()->removeFromSuperview();
}

}  // namespace morvik
