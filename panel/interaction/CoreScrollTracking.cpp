// The tracked scroll view: following its pan, locking it while the panel
// moves and holding its content where the panel pins it.
#include <algorithm>

#include "panel/interaction/Core.h"
#include "panel/layout/ViewExtensions.h"
#include "panel/logging/PanelLogging.h"

namespace morvik {

using platform::CGFloat;
using platform::CGPoint;
using platform::UIScrollView;

// Takes its pan target off the old scroll view and puts it on the new one. The offset, bounce and
// indicator values are read only when a scroll view arrives where there was none. They are put
// back only when the scroll view is set to nil. Going straight from one scroll view to another
// keeps the values read from the first and leaves the old view's settings as they are.
void Core::setScrollView(const std::shared_ptr<UIScrollView>& scrollView) {
  const auto previous = this->scrollView();
  if (previous) {
    previous->panGestureRecognizer()->removeTarget(this);
  }
  scrollView_ = scrollView;
  if (scrollView) {
    scrollView->panGestureRecognizer()->addTarget(platform::sharedFrom(this), &Core::handleWithPanGesture);
  }
  if (scrollView && !previous) {
    // Kept so that settleScrollOffset can return the moving axis to this offset.
    initialScrollOffset_ = scrollView->contentOffset();
    scrollBounce_ = scrollView->bounces();
    scrollIndictorVisible_ = scrollView->showsVerticalScrollIndicator();
    scrollIndicatorSaved_ = false;
  }
  // Undoes everything lockScrollView may have set, using the values saved at attach or lock time.
  if (!scrollView && previous) {
    previous->setDirectionalLockEnabled(false);
    previous->setBounces(scrollBounce_);
    previous->setShowsVerticalScrollIndicator(scrollIndictorVisible_);
    scrollIndicatorSaved_ = false;
  }
}

// Locked here means all three settings are in place. A non-strict lock on short content leaves
// bouncing on, so it does not count: lockScrollView runs again, and unlockScrollView leaves such a
// view alone.
bool Core::isScrollViewFullyLocked(const UIScrollView& scrollView) const {
  return !scrollView.showsVerticalScrollIndicator() && !scrollView.bounces() && scrollView.isDirectionalLockEnabled();
}

// Compares the content length with the bounds length along the panel's axis. Only a negative
// offset from the most expanded anchor counts, and it raises the limit. Example: bounds 600,
// offset -100 gives a limit of 700, so content of 650 is short. With an offset of 0 or more, 650
// is not short. It returns false when there is no owner or no scroll view.
bool Core::isContentShort() const {
  const auto scrollView = this->scrollView();
  if (!owner() || !scrollView) {
    return false;
  }
  return axis(scrollView->contentSize()) <
         axis(scrollView->bounds().size) - std::min(layoutAdapter_->offsetFromMostExpandedAnchor(), 0.0);
}

void Core::lockScrollView(bool strict) {
  const auto scrollView = this->scrollView();
  if (!scrollView) {
    return;
  }
  if (isScrollViewFullyLocked(*scrollView)) {
    PanelLogging::debug("Already scroll locked.");
    return;
  }
  PanelLogging::debug("lock scroll view");
  // A lock that left bouncing on hid the indicator already: keep the
  // visibility the scroll view had before it, for the unlock.
  if (!scrollIndicatorSaved_) {
    scrollIndictorVisible_ = scrollView->showsVerticalScrollIndicator();
    scrollIndicatorSaved_ = true;
  }
  // Bouncing is kept for short content unless the lock is strict. The value is read just before it
  // is switched off, so unlock restores it.
  if (strict || !isContentShort()) {
    scrollBounce_ = scrollView->bounces();
    scrollView->setBounces(false);
  }
  scrollView->setDirectionalLockEnabled(true);
  scrollView->setShowsVerticalScrollIndicator(false);
}

void Core::unlockScrollView() {
  const auto scrollView = this->scrollView();
  if (!scrollView || !isScrollViewFullyLocked(*scrollView)) {
    return;
  }
  PanelLogging::debug("unlock scroll view");
  scrollView->setBounces(scrollBounce_);
  scrollView->setDirectionalLockEnabled(false);
  scrollView->setShowsVerticalScrollIndicator(scrollIndictorVisible_);
  scrollIndicatorSaved_ = false;
}

// The delegate's offset wins when it gives one. Otherwise the pin depends on the side. Top and
// left panels pin at the largest offset on their axis. Bottom and right panels pin at the negated
// leading inset. The other coordinate is 0.
CGPoint Core::contentOffsetForPinning(UIScrollView& scrollView) const {
  if (const auto owner = this->owner()) {
    if (const auto delegate = owner->delegate()) {
      if (const auto offset = delegate->sheetPanelContentOffsetForPinning(*owner, scrollView)) {
        return *offset;
      }
    }
  }
  const CGPoint largest = sp_contentOffsetMax(scrollView);
  const platform::UIEdgeInsets inset = scrollView.adjustedContentInset();
  switch (layoutAdapter_->layout()->position()) {
    case SheetPanelPosition::top:
      return {0, largest.y};
    case SheetPanelPosition::left:
      return {largest.x, 0};
    case SheetPanelPosition::bottom:
      return {0, -inset.top};
    case SheetPanelPosition::right:
      return {-inset.left, 0};
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(layoutAdapter_->layout()->position()));
}

// Resets only the moving axis, to the offset read when the scroll view was attached, without
// animation. The cross axis keeps its current value.
void Core::settleScrollOffset(UIScrollView& scrollView) {
  CGPoint offset = scrollView.contentOffset();
  if (movesVertically(layoutAdapter_->layout()->position())) {
    offset.y = initialScrollOffset_.y;
  } else {
    offset.x = initialScrollOffset_.x;
  }
  scrollView.setContentOffset(offset, false);
}

// The signed distance along the axis from the pin to the current offset. Example: a bottom panel
// with inset.top 20 pins at y -20, so an offset.y of 50 gives 70.
CGFloat Core::pinnedDifference(UIScrollView& scrollView) const {
  const CGPoint pin = contentOffsetForPinning(scrollView);
  const CGPoint offset = scrollView.contentOffset();
  return axis(CGPoint{offset.x - pin.x, offset.y - pin.y});
}

// When the panel pulls toward the min edge, this measures the distance still left to the largest
// offset instead. Example: a maximum y of 400 and an offset of 350 give 50.
CGFloat Core::pullDifference(UIScrollView& scrollView) const {
  if (!pullsTowardMinEdge()) {
    return pinnedDifference(scrollView);
  }
  const CGPoint largest = sp_contentOffsetMax(scrollView);
  const CGPoint offset = scrollView.contentOffset();
  return axis(CGPoint{largest.x - offset.x, largest.y - offset.y});
}

}  // namespace morvik
