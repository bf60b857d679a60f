#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "panel/behavior/BehaviorAdapter.h"
#include "panel/interaction/SheetPanelOwner.h"
#include "panel/interaction/SheetPanelPanGestureRecognizer.h"
#include "panel/layout/LayoutAdapter.h"
#include "panel/layout/SheetPanelContentInsetAdjustmentBehavior.h"
#include "panel/motion/NumericSpringAnimator.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceView.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/gestures/UIGestureRecognizerDelegate.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {

// The state machine behind a panel: the state it rests in, moves between
// states (at once; with the owner's animator to and from hidden; with a
// spring between visible states), the backdrop's alpha following the
// surface, a tracked scroll view locked while the panel moves, and drags:
// the surface's pan and the tracked scroll view's pan both land here, and
// each frame decides whether the finger moves the panel or the content.
// Every step is told to the owner's delegate.
//
// Coordinates are along the panel's axis (y for top and bottom panels, x
// for left and right). The owner (the panel controller) owns the core and
// is held weakly; the core owns the surface, backdrop, adapters, pan
// recognizer and animators. Main thread only; made with make<…>.
class Core : public platform::NSObject, public platform::UIGestureRecognizerDelegate {
public:
  // How far the content must be pulled past its pinned offset before the panel takes the drag.
  static constexpr platform::CGFloat defaultScrollBounceThreshold = -30.0;

  Core(const std::shared_ptr<SheetPanelOwner>& owner, std::shared_ptr<SheetPanelLayout> layout,
       std::shared_ptr<SheetPanelBehavior> behavior);
  // Stops a running spring with finishing (its completion then finds no core).
  ~Core() override;

  std::string className() const override { return "SheetPanelCore"; }

  const std::shared_ptr<SurfaceView>& surfaceView() const { return surfaceView_; }
  const std::shared_ptr<BackdropView>& backdropView() const { return backdropView_; }
  LayoutAdapter& layoutAdapter() { return *layoutAdapter_; }
  const LayoutAdapter& layoutAdapter() const { return *layoutAdapter_; }
  BehaviorAdapter& behaviorAdapter() { return *behaviorAdapter_; }
  const std::shared_ptr<SheetPanelPanGestureRecognizer>& panGestureRecognizer() const { return panGestureRecognizer_; }

  const std::shared_ptr<SheetPanelState>& state() const { return state_; }
  // Stores the state and tells the delegate.
  void setState(std::shared_ptr<SheetPanelState> state);

  std::shared_ptr<platform::UIScrollView> scrollView() const { return scrollView_.lock(); }
  // Follows the new scroll view's pan; the first one tracked has its
  // bouncing and indicator noted, and an untracked one gets them back.
  void setScrollView(const std::shared_ptr<platform::UIScrollView>& scrollView);

  bool isRemovalInteractionEnabled() const { return isRemovalInteractionEnabled_; }
  void setRemovalInteractionEnabled(bool enabled) { isRemovalInteractionEnabled_ = enabled; }
  // While true, a move to or from hidden makes its animator but leaves it to its taker to start.
  bool isSuspended() const { return isSuspended_; }
  void setSuspended(bool suspended) { isSuspended_ = suspended; }
  const std::shared_ptr<platform::UIViewPropertyAnimator>& transitionAnimator() const { return transitionAnimator_; }
  const std::shared_ptr<NumericSpringAnimator>& moveAnimator() const { return moveAnimator_; }
  bool interactionInProgress() const { return interactionInProgress_; }
  bool isAttracting() const { return isAttracting_; }
  platform::CGVector removalVector() const { return removalVector_; }
  platform::CGPoint initialScrollOffset() const { return initialScrollOffset_; }
  platform::CGFloat scrollBounceThreshold() const { return scrollBounceThreshold_; }

  // --- Motion.
  // From `from` to `to`; `completion` runs once the move is over (at once
  // when the owner is gone).
  void move(const std::shared_ptr<SheetPanelState>& from, const std::shared_ptr<SheetPanelState>& to, bool animated,
            std::function<void()> completion = nullptr);
  void activateLayout(bool forceLayout, SheetPanelContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior);
  void updateLayout(const std::shared_ptr<SheetPanelState>& to);
  // The backdrop's alpha with the surface at `at`, moving toward growing
  // coordinates when `direction` ≥ 0: between the alphas of the states either side.
  platform::CGFloat backdropAlpha(platform::CGFloat at, platform::CGFloat direction) const;
  void startAnimation(const std::shared_ptr<SheetPanelState>& to, std::function<void()> completion,
                      platform::CGPoint velocity);
  void finishAnimation(bool at);
  void stopAnimations();

  // --- Scroll view.
  void lockScrollView(bool strict);
  void unlockScrollView();
  platform::CGPoint contentOffsetForPinning(platform::UIScrollView& scrollView) const;

  // --- Drags (actions and recognizer-delegate answers).
  void handleWithPanGesture(platform::UIGestureRecognizer& recognizer);
  void handleBackdropWithTapGesture(platform::UIGestureRecognizer& recognizer);
  std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(platform::UIGestureRecognizer& recognizer,
                                                                     platform::UIGestureRecognizer& other) override;
  std::optional<bool> gestureRecognizerShouldBeRequiredToFail(platform::UIGestureRecognizer& recognizer,
                                                              platform::UIGestureRecognizer& other) override;
  std::optional<bool> gestureRecognizerShouldRequireFailure(platform::UIGestureRecognizer& recognizer,
                                                            platform::UIGestureRecognizer& other) override;
  // Where a drag released at `current` with `velocity` settles.
  std::shared_ptr<SheetPanelState> targetState(platform::CGFloat current, platform::CGFloat velocity) const;
  bool shouldRemove(platform::CGVector velocity) const;

protected:
  void didInit() override;

private:
  std::shared_ptr<SheetPanelOwner> owner() const { return owner_.lock(); }
  std::shared_ptr<SheetPanelControllerDelegate> delegate() const;
  platform::CGFloat axis(platform::CGPoint point) const;
  platform::CGFloat axis(platform::CGSize size) const;
  platform::CGFloat displayScale() const;
  platform::CGFloat stateAlpha(const std::shared_ptr<SheetPanelState>& state) const;
  bool isMostExpanded(const std::shared_ptr<SheetPanelState>& state) const;
  bool isGrabberArea(platform::CGPoint location) const { return surfaceView_->grabberAreaContains(location); }
  bool pullsTowardMinEdge() const;
  void tellMoved();
  void settleScrollLock();
  bool isContentShort() const;
  bool isScrollViewFullyLocked(const platform::UIScrollView& scrollView) const;
  void settleScrollOffset(platform::UIScrollView& scrollView);
  platform::CGFloat pinnedDifference(platform::UIScrollView& scrollView) const;
  platform::CGFloat pullDifference(platform::UIScrollView& scrollView) const;

  void handleScrollGesture(platform::UIPanGestureRecognizer& recognizer, platform::UIScrollView& scrollView);
  void handlePanelGesture(platform::UIPanGestureRecognizer& recognizer);
  bool shouldScrollViewHandleTouch(const std::shared_ptr<platform::UIScrollView>& scrollView,
                                   platform::CGPoint location, platform::CGFloat velocity);
  void panningBegan(platform::CGPoint location);
  void panningChange(platform::CGPoint translation);
  void panningEnd(platform::CGPoint translation, platform::CGPoint velocity);
  void startInteraction(platform::CGPoint translation, platform::CGPoint location);
  void endInteraction(const std::shared_ptr<SheetPanelState>& target);

  std::weak_ptr<SheetPanelOwner> owner_;
  std::shared_ptr<SurfaceView> surfaceView_;
  std::shared_ptr<BackdropView> backdropView_;
  std::unique_ptr<LayoutAdapter> layoutAdapter_;
  std::unique_ptr<BehaviorAdapter> behaviorAdapter_;
  std::weak_ptr<platform::UIScrollView> scrollView_;
  std::shared_ptr<SheetPanelState> state_ = SheetPanelState::Hidden();
  std::shared_ptr<SheetPanelPanGestureRecognizer> panGestureRecognizer_;
  std::shared_ptr<SheetPanelPanGestureRecognizer::DelegateRouter> panGestureDelegateRouter_;
  bool isRemovalInteractionEnabled_ = false;
  bool isSuspended_ = false;
  std::shared_ptr<platform::UIViewPropertyAnimator> transitionAnimator_;
  std::shared_ptr<NumericSpringAnimator> moveAnimator_;
  platform::CGPoint initialSurfaceLocation_;
  platform::CGPoint initialTranslation_;
  bool interactionInProgress_ = false;
  bool isAttracting_ = false;
  platform::CGVector removalVector_;
  platform::CGPoint initialScrollOffset_;
  bool scrollBounce_ = false;
  bool scrollIndictorVisible_ = false;
  // Whether the values above hold the scroll view's own, saved by a lock not yet undone.
  bool scrollIndicatorSaved_ = false;
  platform::CGFloat scrollBounceThreshold_ = defaultScrollBounceThreshold;
};

}  // namespace morvik
