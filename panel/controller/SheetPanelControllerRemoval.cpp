// How a panel joins a parent and leaves the screen; the rest of the
// controller is in SheetPanelController.cpp.
#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/Core.h"
#include "panel/logging/PanelLogging.h"

namespace morvik {

// Nothing is called when the delegate is gone; this also holds for tellDidRemove.
void SheetPanelController::tellWillRemove() {
  if (const auto owner = delegate()) {
    owner->sheetPanelWillRemove(*this);
  }
}

void SheetPanelController::tellDidRemove() {
  if (const auto owner = delegate()) {
    owner->sheetPanelDidRemove(*this);
  }
}

void SheetPanelController::addPanelToParent(const std::shared_ptr<platform::UIViewController>& parentController,
                                            std::ptrdiff_t index, bool animated, Completion completion) {
  // A panel that already has a parent logs a warning and returns, and the completion never runs.
  // The log names the controller passed in, not the current parent.
  if (parent()) {
    PanelLogging::error("Warning: already added to a parent(" + parentController->description() + ")");
    return;
  }
  const auto& root = UIViewController::view();
  const auto& parentView = parentController->view();
  // A negative index puts the view on top; any other value is passed to insertSubview as the
  // position.
  if (index < 0) {
    parentView->addSubview(root);
  } else {
    parentView->insertSubview(root, index);
  }
  // addChild comes now, but didMoveToParent comes only in the show completion, so the child
  // containment finishes when the panel has arrived.
  parentController->addChild(platform::sharedFrom(this));
  // The frame gives the root a sensible size at once, and the four constraints then keep it
  // pinned. Autoresizing is turned off so the two do not conflict.
  root->setFrame(parentView->bounds());
  root->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      root->topAnchor()->constraintEqualToAnchor(parentView->topAnchor()),
      root->leftAnchor()->constraintEqualToAnchor(parentView->leftAnchor()),
      root->rightAnchor()->constraintEqualToAnchor(parentView->rightAnchor()),
      root->bottomAnchor()->constraintEqualToAnchor(parentView->bottomAnchor()),
  });
  const std::weak_ptr<SheetPanelController> weakSelf = platform::sharedFrom(this);
  // The parent is captured strongly until the show ends; a panel released before then skips both
  // didMoveToParent and the completion.
  show(animated, [weakSelf, parentController, completion = std::move(completion)] {
    const auto self = weakSelf.lock();
    if (!self) {
      return;
    }
    self->didMoveToParent(parentController);
    if (completion) {
      completion();
    }
  });
}

void SheetPanelController::removePanelFromParent(bool animated, Completion completion) {
  // With no parent there are no delegate calls; only the completion runs.
  if (!parent()) {
    if (completion) {
      completion();
    }
    return;
  }
  tellWillRemove();
  const std::weak_ptr<SheetPanelController> weakSelf = platform::sharedFrom(this);
  // The panel hides first and leaves the containment afterwards. The did-remove call and the
  // caller's completion follow the removal, and neither runs if the panel is freed during the
  // move.
  core_->move(state(), SheetPanelState::Hidden(), animated, [weakSelf, completion = std::move(completion)] {
    const auto self = weakSelf.lock();
    if (!self) {
      return;
    }
    self->willMoveToParent(nullptr);
    self->UIViewController::view()->removeFromSuperview();
    self->removeFromParent();
    self->tellDidRemove();
    if (completion) {
      completion();
    }
  });
}

void SheetPanelController::remove() {
  const std::weak_ptr<SheetPanelController> weakSelf = platform::sharedFrom(this);
  // A presented panel that also has a parent takes the parent branch, so only a panel presented
  // without a parent is dismissed.
  if (presentingViewController() && !parent()) {
    tellWillRemove();
    // This dismissal goes through the process-wide hook, which passes a parentless presented panel
    // on to the normal dismissal.
    dismiss(true, [weakSelf] {
      if (const auto self = weakSelf.lock()) {
        self->tellDidRemove();
      }
    });
  } else if (parent()) {
    // removePanelFromParent tells the delegate itself, so nothing is told here.
    removePanelFromParent(true);
  } else {
    tellWillRemove();
    // A panel put into a window by hand is hidden and then taken out of its superview.
    core_->move(state(), SheetPanelState::Hidden(), true, [weakSelf] {
      if (const auto self = weakSelf.lock()) {
        self->UIViewController::view()->removeFromSuperview();
        self->tellDidRemove();
      }
    });
  }
}

bool SheetPanelController::accessibilityPerformEscape() {
  if (!isRemovalInteractionEnabled()) {
    return false;
  }
  // A panel put into a window by hand has nothing to be dismissed from.
  if (presentingViewController() || parent()) {
    // The dismissal hook turns this call into a modal dismissal or removePanelFromParent,
    // depending on how the panel was shown.
    dismiss(true, nullptr);
  } else {
    remove();
  }
  // True once an escape has been started, even though the removal then runs asynchronously.
  return true;
}

}  // namespace morvik
