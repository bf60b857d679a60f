#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/gestures/UIGestureRecognizerDelegate.h"
#include "platform/uikit/scroll/UIScrollViewDelegate.h"

namespace platform {

class UIPanGestureRecognizer;

enum class UIScrollViewContentInsetAdjustmentBehavior { automatic = 0, scrollableAxes = 1, never = 2, always = 3 };

// A view that shows a larger content through its bounds: `contentOffset` is
// the bounds' origin. Its own pan recognizer (`panGestureRecognizer`, whose
// delegate it is) scrolls it: the scroll view is the recognizer's first
// target and sets the offset to where the drag began less the translation,
// clamped to the content on an axis that may not bounce (bounce off, or no
// content to scroll on it and no `alwaysBounce…`). The pan begins only when
// the content can scroll or bounce. On the lift, an offset past the content
// springs back; a fling decelerates by `decelerationRate` (the model offset
// goes to where it ends at once, the presentation follows, and
// `isDecelerating` holds until it is there). The delegate (weak) hears of
// dragging and of every change of the offset, through `setContentOffset` or
// the bounds' origin.
// The tracking, dragging and decelerating flags may also be set by tests.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UIScrollView : public UIView, public UIGestureRecognizerDelegate {
public:
  // The platform's deceleration rates: the share of velocity kept per millisecond.
  struct DecelerationRate {
    CGFloat rawValue;
    static constexpr DecelerationRate normal() { return {0.998}; }
    static constexpr DecelerationRate fast() { return {0.99}; }
    friend constexpr bool operator==(DecelerationRate, DecelerationRate) = default;
  };

  explicit UIScrollView(const CGRect& frame = CGRect::zero()) : UIView(frame) {}

  CGPoint contentOffset() const { return bounds().origin; }
  void setContentOffset(CGPoint offset);
  void setBounds(const CGRect& bounds) override;
  // Animated: the presentation moves there over 0.3 s; the model at once.
  void setContentOffset(CGPoint offset, bool animated);
  CGSize contentSize() const { return contentSize_; }
  virtual void setContentSize(CGSize size) { contentSize_ = size; }
  const UIEdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const UIEdgeInsets& inset) { contentInset_ = inset; }
  UIScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return adjustment_; }
  void setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior) {
    adjustment_ = behavior;
  }
  // The content inset plus the safe area: never none of it, always all of
  // it, automatic (and scrollable axes) on the axes where the content scrolls.
  UIEdgeInsets adjustedContentInset() const;

  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
  // A drag that starts along one axis stays on it.
  bool isDirectionalLockEnabled() const { return directionalLock_; }
  void setDirectionalLockEnabled(bool enabled) { directionalLock_ = enabled; }
  // Off: the pan recognizer is disabled.
  bool isScrollEnabled() const;
  void setScrollEnabled(bool enabled);
  DecelerationRate decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(DecelerationRate rate) { decelerationRate_ = rate; }

  bool isTracking() const { return tracking_; }
  void setTracking(bool tracking) { tracking_ = tracking; }
  bool isDragging() const { return dragging_; }
  void setDragging(bool dragging) { dragging_ = dragging; }
  bool isDecelerating() const { return decelerating_; }
  void setDecelerating(bool decelerating) { decelerating_ = decelerating; }

  const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
  std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UIScrollViewDelegate>& delegate) { delegate_ = delegate; }

  // The pan begins only when the content can scroll or bounce.
  std::optional<bool> gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

protected:
  void didInit() override;

private:
  struct Range {
    CGFloat min;
    CGFloat max;
  };

  void handlePan(UIGestureRecognizer& recognizer);
  void endDragging(CGPoint velocity);
  // The offsets the content allows on each axis.
  Range horizontalRange() const;
  Range verticalRange() const;
  bool scrollsVertically() const;
  bool scrollsHorizontally() const;
  bool mayBounceVertically() const { return bounces_ && (scrollsVertically() || alwaysBounceVertical_); }
  bool mayBounceHorizontally() const { return bounces_ && (scrollsHorizontally() || alwaysBounceHorizontal_); }
  CGPoint clamped(CGPoint offset) const;

  CGSize contentSize_;
  UIEdgeInsets contentInset_;
  UIScrollViewContentInsetAdjustmentBehavior adjustment_ = UIScrollViewContentInsetAdjustmentBehavior::automatic;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsVerticalScrollIndicator_ = true;
  bool showsHorizontalScrollIndicator_ = true;
  bool directionalLock_ = false;
  DecelerationRate decelerationRate_ = DecelerationRate::normal();
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  std::shared_ptr<UIPanGestureRecognizer> pan_;
  std::weak_ptr<UIScrollViewDelegate> delegate_;
  CGPoint dragStart_;
  // During a directional-locked drag: 0 none yet, 1 horizontal, 2 vertical.
  int lockedAxis_ = 0;
  // Counts decelerations, so that a finished one does not end a newer one.
  int decelerations_ = 0;
};

}  // namespace platform
