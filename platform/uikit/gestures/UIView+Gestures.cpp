// UIView's gesture recognizers; the rest of UIView is in platform/uikit/UIView.cpp.
#include <algorithm>

#include "platform/uikit/UIView.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace platform {

// A null recognizer is ignored. One attached to another view is detached from it first, and adding
// it again to this view does not duplicate it.
void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
  if (!recognizer) {
    return;
  }
  if (const auto owner = recognizer->view(); owner && owner.get() != this) {
    owner->removeGestureRecognizer(recognizer);
  }
  if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) == gestureRecognizers_.end()) {
    gestureRecognizers_.push_back(recognizer);
    // view_ is a weak reference, so the recognizer does not keep its view alive.
    recognizer->view_ = sharedFrom(this);
  }
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
  // view_ is cleared only when the recognizer was really here, so removing it from the wrong view
  // leaves its owner intact.
  if (std::erase(gestureRecognizers_, recognizer) > 0) {
    recognizer->view_.reset();
  }
}

}  // namespace platform
