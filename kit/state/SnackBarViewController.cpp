/*
 * Runs a snack bar as a child of a weakly held parent controller. `show` adds the bar to the
 * parent's view with its top tied to the host's bottom edge, lays it out there off screen, then
 * animates that constraint so the bar rises above the safe area. `hide` runs on a later turn of
 * the main queue: it animates the constraint back and, when the animation completes, detaches both
 * the view and the child. A pan that ends far enough downward calls `hide`. `isSnackBarShown_`
 * stops `show` from inserting the bar a second time while it is up.
 */
#include "kit/state/SnackBarViewController.h"

#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/quartzcore/animation/CATransaction.h"

namespace morvik {

SnackBarViewController::SnackBarViewController(const std::shared_ptr<platform::UIViewController>& parent,
                                               std::string text)
    : parentController_(parent),
      panGestureRecognizer_(platform::make<platform::UIPanGestureRecognizer>()),
      transitionAnimationDuration_(platform::CATransaction::animationDuration()),
      snackBarView_(platform::make<SnackBarView>(std::move(text))) {}

void SnackBarViewController::loadView() { setView(snackBarView_); }

void SnackBarViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // The pan recognizer goes on the view set by `loadView`, which is `snackBarView_`.
  panGestureRecognizer_->addTarget(platform::sharedFrom(this), &SnackBarViewController::panGestureWithRecognizer);
  view()->addGestureRecognizer(panGestureRecognizer_);
}

platform::CGFloat SnackBarViewController::hiddenConstant(const platform::UIView& host) {
  // With a 34-point bottom inset, the bar's top sits 34 points below the host's bottom edge, out
  // of sight.
  return host.safeAreaInsets().bottom;
}

void SnackBarViewController::show() {
  const auto parent = parentController_.lock();
  if (!parent || isSnackBarShown_) {
    return;
  }
  const auto self = platform::sharedFrom(this);
  const auto& host = parent->view();
  parent->addChild(self);
  host->addSubview(view());
  view()->setTranslatesAutoresizingMaskIntoConstraints(false);
  snackBarBottomConstraint_ = view()->topAnchor()->constraintEqualToAnchor(host->bottomAnchor(), hiddenConstant(*host));
  platform::NSLayoutConstraint::activateConstraints({
      view()->leadingAnchor()->constraintEqualToAnchor(host->leadingAnchor(), margin),
      view()->trailingAnchor()->constraintEqualToAnchor(host->trailingAnchor(), -margin),
      snackBarBottomConstraint_,
  });
  didMoveToParent(parent);
  // This first layout places the bar at its hidden position and gives it a frame height. The next
  // line needs that height, and the animation starts from this position.
  host->layoutIfNeeded();
  isSnackBarShown_ = true;
  // For a 64-point bar, a 34-point inset and a 16-point margin, the constant is -114. The bar's
  // bottom then ends 16 points above the safe area.
  snackBarBottomConstraint_->setConstant(-(view()->frame().height() + host->safeAreaInsets().bottom + margin));
  platform::UIView::animate(
      transitionAnimationDuration_, 0, platform::UIViewAnimationOptions::curveEaseOut(),
      [host] { host->layoutIfNeeded(); }, nullptr);
}

void SnackBarViewController::hide() {
  // The strong capture keeps the controller alive until the completion has detached it.
  platform::DispatchQueue::main()->async([self = platform::sharedFrom(this)] {
    if (self->snackBarBottomConstraint_) {
      const auto superview = self->snackBarView_->superview();
      // If the bar has no superview there is no inset to read, so the constant falls back to 0.
      self->snackBarBottomConstraint_->setConstant(superview ? hiddenConstant(*superview) : 0);
    }
    const auto parent = self->parentController_.lock();
    platform::UIView::animate(
        self->transitionAnimationDuration_, 0, platform::UIViewAnimationOptions::curveEaseIn(),
        [parent] {
          if (parent) {
            parent->view()->layoutIfNeeded();
          }
        },
        [self](bool) {
          // The completion ignores the finished flag, so the bar is torn down even when the
          // animation is cut short.
          self->isSnackBarShown_ = false;
          self->willMoveToParent(nullptr);
          self->view()->removeFromSuperview();
          self->removeFromParent();
        });
  });
}

void SnackBarViewController::panGestureWithRecognizer(platform::UIGestureRecognizer& recognizer) {
  const auto* pan = dynamic_cast<platform::UIPanGestureRecognizer*>(&recognizer);
  if (!pan || recognizer.state() != platform::UIGestureRecognizerState::ended) {
    return;
  }
  // A downward drag gives a positive y. For a 64-point bar, the pan must end more than 32 points
  // down.
  if (pan->translation(view().get()).y > view()->frame().height() / 2) {
    hide();
  }
}

}  // namespace morvik
