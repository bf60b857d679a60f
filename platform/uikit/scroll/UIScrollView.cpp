/*
 * Scrolls by moving the view's bounds origin, which is the content offset, driven by a pan
 * recognizer added in didInit. handlePan records the offset when a drag begins, then sets it from
 * the translation, letting it pass the limits only on axes that may bounce. endDragging then
 * either animates back inside the limits or projects a fling from the velocity and eases out to
 * it. A deceleration counter shared by handlePan and the fling's completion lets a grab mid-fling
 * cancel it, so only the latest fling reports its end. Every offset change reaches the delegate
 * through setBounds.
 */
#include "platform/uikit/scroll/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/gestures/UIPanGestureRecognizer.h"

namespace platform {
namespace {

// Duration, in seconds, of animated offset changes, including the bounce back inside the limits.
constexpr TimeInterval scrollAnimationDuration = 0.3;
// A fling slows down until it is slower than this, in points per second.
constexpr CGFloat restingSpeed = 0.5;

// The gesture recognizer of a scroll view, by its platform name.
class UIScrollViewPanGestureRecognizer : public UIPanGestureRecognizer {
public:
  std::string className() const override { return "UIScrollViewPanGestureRecognizer"; }
};

// If low exceeds high the result is low; the ranges below keep max at or above min.
CGFloat clamp(CGFloat value, CGFloat low, CGFloat high) { return std::max(low, std::min(value, high)); }

}  // namespace

void UIScrollView::didInit() {
  UIView::didInit();
  // Clipping hides content outside the window the offset selects.
  setClipsToBounds(true);
  pan_ = make<UIScrollViewPanGestureRecognizer>();
  // The view is both target and delegate of its own recognizer; gestureRecognizerShouldBegin below
  // decides whether a pan may start.
  pan_->addTarget(std::static_pointer_cast<UIScrollView>(sharedFrom(this)), &UIScrollView::handlePan);
  pan_->setDelegate(std::static_pointer_cast<UIScrollView>(sharedFrom(this)));
  addGestureRecognizer(pan_);
}

void UIScrollView::setContentOffset(CGPoint offset) { setBounds({offset, bounds().size}); }

// Every offset change passes here; the delegate hears only when the origin actually moves, so a
// change of size alone stays silent.
void UIScrollView::setBounds(const CGRect& bounds) {
  const CGPoint offset = contentOffset();
  UIView::setBounds(bounds);
  if (contentOffset() == offset) {
    return;
  }
  if (const auto listener = delegate()) {
    listener->scrollViewDidScroll(*this);
  }
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  UIView::animate(scrollAnimationDuration, [&] { setContentOffset(offset); });
}

bool UIScrollView::scrollsVertically() const {
  // Insets count as scrollable length: content 600 tall plus insets 20 and 20 in a 600-tall view
  // scrolls, since 640 > 600.
  return contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height;
}

bool UIScrollView::scrollsHorizontally() const {
  return contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width;
}

UIEdgeInsets UIScrollView::adjustedContentInset() const {
  const UIEdgeInsets safe = safeAreaInsets();
  UIEdgeInsets adjusted = contentInset_;
  // never returns contentInset unchanged; always adds every safe-area edge; otherwise an axis gets
  // its safe insets only when it scrolls or always bounces.
  const bool all = adjustment_ == UIScrollViewContentInsetAdjustmentBehavior::always;
  if (adjustment_ == UIScrollViewContentInsetAdjustmentBehavior::never) {
    return adjusted;
  }
  if (all || scrollsVertically() || alwaysBounceVertical_) {
    adjusted.top += safe.top;
    adjusted.bottom += safe.bottom;
  }
  if (all || scrollsHorizontally() || alwaysBounceHorizontal_) {
    adjusted.left += safe.left;
    adjusted.right += safe.right;
  }
  return adjusted;
}

UIScrollView::Range UIScrollView::horizontalRange() const {
  const UIEdgeInsets inset = adjustedContentInset();
  const CGFloat low = -inset.left;
  // The upper limit never falls below the lower: content 300 wide with no insets in a 320-wide
  // view gives 300 - 320 = -20, so the range is 0 to 0.
  return {low, std::max(low, contentSize_.width + inset.right - bounds().size.width)};
}

UIScrollView::Range UIScrollView::verticalRange() const {
  const UIEdgeInsets inset = adjustedContentInset();
  const CGFloat low = -inset.top;
  return {low, std::max(low, contentSize_.height + inset.bottom - bounds().size.height)};
}

CGPoint UIScrollView::clamped(CGPoint offset) const {
  const Range horizontal = horizontalRange();
  const Range vertical = verticalRange();
  return {clamp(offset.x, horizontal.min, horizontal.max), clamp(offset.y, vertical.min, vertical.max)};
}

bool UIScrollView::isScrollEnabled() const { return pan_->isEnabled(); }

void UIScrollView::setScrollEnabled(bool enabled) { pan_->setEnabled(enabled); }

std::optional<bool> UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
  // Other recognizers get nullopt, leaving their default.
  if (&recognizer != pan_.get()) {
    return std::nullopt;
  }
  // A pan starts only if some axis can move at all.
  return scrollsVertically() || scrollsHorizontally() || mayBounceVertically() || mayBounceHorizontally();
}

void UIScrollView::handlePan(UIGestureRecognizer&) {
  const auto self = sharedFrom(this);
  const UIGestureRecognizerState state = pan_->state();
  if (state == UIGestureRecognizerState::began) {
    if (decelerating_) {
      // Caught in flight: it stops where it is shown.
      const CGPoint shown = layer()->presentation()->bounds().origin;
      layer()->removeAnimation("bounds");
      decelerating_ = false;
      // Bumping the counter makes the cut-off fling's completion return without notifying the
      // delegate.
      ++decelerations_;
      performWithoutAnimation([&] { setContentOffset(shown); });
    }
    dragStart_ = contentOffset();
    // The locked axis is chosen afresh for each drag.
    lockedAxis_ = 0;
    tracking_ = dragging_ = true;
    if (const auto listener = delegate()) {
      listener->scrollViewWillBeginDragging(*this);
    }
  }
  if (state == UIGestureRecognizerState::began || state == UIGestureRecognizerState::changed) {
    CGPoint translation = pan_->translation(this);
    if (directionalLock_) {
      if (lockedAxis_ == 0 && (translation.x != 0 || translation.y != 0)) {
        // The first nonzero translation decides: 1 (horizontal) when |x| exceeds |y|, else 2
        // (vertical), so a tie such as (3, 3) locks vertically.
        lockedAxis_ = std::abs(translation.x) > std::abs(translation.y) ? 1 : 2;
      }
      (lockedAxis_ == 1 ? translation.y : translation.x) = 0;
    }
    // Content moves against the finger: a translation of -40 in y from a start offset of 0 gives
    // offset 40.
    CGPoint offset{dragStart_.x - translation.x, dragStart_.y - translation.y};
    const CGPoint inside = clamped(offset);
    // Axes that may not bounce are held within their limits.
    offset.x = mayBounceHorizontally() ? offset.x : inside.x;
    offset.y = mayBounceVertically() ? offset.y : inside.y;
    setContentOffset(offset);
  } else if (state == UIGestureRecognizerState::ended || state == UIGestureRecognizerState::cancelled) {
    tracking_ = dragging_ = false;
    // A cancelled drag gets zero velocity, so it only stops or bounces back.
    endDragging(state == UIGestureRecognizerState::ended ? pan_->velocity(this) : CGPoint{});
  }
}

void UIScrollView::endDragging(CGPoint velocity) {
  const CGPoint offset = contentOffset();
  const CGPoint inside = clamped(offset);
  // Released past a limit: the delegate is told there is no deceleration and the offset animates
  // back inside, with no fling.
  if (inside != offset) {
    if (const auto listener = delegate()) {
      listener->scrollViewDidEndDragging(*this, false);
    }
    setContentOffset(inside, true);
    return;
  }
  // Where the content would coast to: each millisecond keeps `rate` of the speed.
  const CGFloat rate = decelerationRate_.rawValue;
  // Sum of the per-millisecond speeds: at rate 0.998, reach is 0.998 / 0.002 / 1000 = 0.499 s, so
  // a 1000 pt/s release coasts about 499 points.
  const CGFloat reach = rate / (1 - rate) / 1000;
  const CGPoint projected = clamped({offset.x - velocity.x * reach, offset.y - velocity.y * reach});
  // The projection is clamped, so a fling into a limit moves under a point and ends without
  // deceleration; a zero velocity never reaches the duration below.
  const bool willDecelerate = std::hypot(projected.x - offset.x, projected.y - offset.y) >= 1;
  if (const auto listener = delegate()) {
    listener->scrollViewDidEndDragging(*this, willDecelerate);
  }
  if (!willDecelerate) {
    return;
  }
  decelerating_ = true;
  // The fling's number, captured so its completion can tell whether a newer fling or grab has
  // superseded it.
  const int deceleration = ++decelerations_;
  const CGFloat speed = std::hypot(velocity.x, velocity.y);
  // Time for the speed to fall to restingSpeed, solving rate^(1000t) = 0.5 / speed: at 1000 pt/s
  // and rate 0.998, ln(0.0005) / (1000 ln 0.998) is about -7.60 / -2.00, near 3.8 s.
  const TimeInterval duration = std::log(restingSpeed / speed) / (1000 * std::log(rate));
  UIView::animate(
      duration, 0, UIViewAnimationOptions::curveEaseOut(), [&] { setContentOffset(projected); },
      [weakSelf = std::weak_ptr<UIScrollView>(std::static_pointer_cast<UIScrollView>(sharedFrom(this))),
       deceleration](bool) {
        const auto self = weakSelf.lock();
        // The view may be gone, or a later fling or grab may have changed the counter; either way
        // this completion stays silent.
        if (!self || self->decelerations_ != deceleration) {
          return;
        }
        self->decelerating_ = false;
        if (const auto listener = self->delegate()) {
          listener->scrollViewDidEndDecelerating(*self);
        }
      });
}

}  // namespace platform
