#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace platform {

class TransitionContext;
class UIViewPropertyAnimator;

// An interaction controller driven by percentages, over the transition's
// animator: the animator's interruptible animator is paused and scrubbed.
//
// At the start, with `wantsInteractiveStart` (the default) the animator is
// paused at the fraction last given (0 at first) and the transition waits
// for `update`, `finish` or `cancel`: nobody driving it leaves it where it
// is. Without it the animator's `animateTransition` runs and `update` or
// `pause` interrupt it. `finish` continues to the end, `cancel` back to the
// start (the transition then reports it was cancelled), the rest taking the
// part of the duration left divided by `completionSpeed`. An animator that
// offers no interruptible animator runs uninterrupted; the calls then only
// tell the context. One transition at a time; reusable after it ended.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UIPercentDrivenInteractiveTransition : public NSObject,
                                                                    public UIViewControllerInteractiveTransitioning {
public:
  void startInteractiveTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override;
  bool wantsInteractiveStart() const override { return wantsInteractiveStart_; }
  void setWantsInteractiveStart(bool wants) { wantsInteractiveStart_ = wants; }
  CGFloat completionSpeed() const override { return completionSpeed_; }
  // Kept above zero.
  void setCompletionSpeed(CGFloat speed);

  // The fraction last set, or reached by the running transition.
  CGFloat percentComplete() const;
  // The transition's duration; 0 outside a transition.
  TimeInterval duration() const;

  void update(CGFloat percentComplete);
  void pause();
  void finish();
  void cancel();

private:
  // The running transition's context, nil once it ended.
  std::shared_ptr<TransitionContext> runningContext() const;
  // The animator the calls drive, nil when the transition's animator offers none.
  std::shared_ptr<UIViewPropertyAnimator> drivenAnimator() const;
  void settle(bool toEnd);

  bool wantsInteractiveStart_ = true;
  CGFloat completionSpeed_ = 1;
  CGFloat percentComplete_ = 0;
  // Weak: the context holds the animator, often this object itself.
  std::weak_ptr<TransitionContext> context_;
  std::shared_ptr<UIViewPropertyAnimator> animator_;
};

}  // namespace platform
