/*
 * Presents a controller as a bottom sheet with a handle, a dimmed background that dismisses on a
 * tap, and a drag that dismisses. The frame fits the sheet to its content, up to the safe area.
 * Each container layout places the handle and chooses what drives the drag: the sheet's own pan
 * gesture, or the delegate callbacks of a direct scroll view that overflows. Drags feed fractions
 * to the shared transition object, and a release finishes or cancels it against dismissThreshold.
 * The gesture recognizer and the background view are made on first use.
 */
#include "kit/sheet/SheetPresentationViewController.h"

#include <algorithm>
#include <utility>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGRect;
using platform::UIColor;
using platform::UIGestureRecognizerState;

// The background's dimming while the sheet is up.
constexpr CGFloat kDimmingAlpha = 0.25;

// The handle's colour for the main screen's style when the sheet is made.
std::shared_ptr<UIColor> handleColor() {
  const bool dark =
      platform::UIScreen::main()->traitCollection().userInterfaceStyle == platform::UIUserInterfaceStyle::dark;
  return dark ? UIColor::withRed(0.35423163, 0.36879966, 0.41167507, 1)
              : UIColor::withRed(0.91764706, 0.91764706, 0.91764706, 1);
}

// The first direct subview that is a scroll view.
std::shared_ptr<platform::UIScrollView> firstScrollView(const platform::UIView& view) {
  for (const auto& subview : view.subviews()) {
    if (auto scrollView = std::dynamic_pointer_cast<platform::UIScrollView>(subview)) {
      return scrollView;
    }
  }
  return nullptr;
}

}  // namespace

// The transition must not be nil, because the tap, pan and scroll handlers all call through it
// without a check.
SheetPresentationViewController::SheetPresentationViewController(
    const std::shared_ptr<platform::UIViewController>& presentedViewController,
    const std::shared_ptr<platform::UIViewController>& presentingViewController,
    std::shared_ptr<SheetTransitionProtocol> transition)
    : UIPresentationController(presentedViewController, presentingViewController), transition_(std::move(transition)) {}

void SheetPresentationViewController::didInit() {
  UIPresentationController::didInit();
  // The handle starts at the origin; containerViewDidLayoutSubviews later centres it horizontally
  // and moves its top to handleTop.
  handleView_ = platform::make<platform::UIView>(CGRect{{0, 0}, handleSize});
  handleView_->setBackgroundColor(handleColor());
}

const std::shared_ptr<platform::UIPanGestureRecognizer>& SheetPresentationViewController::panGesture() {
  if (!panGesture_) {
    // Made once and then reused, so each container layout adds this same recognizer instead of
    // creating a new one.
    panGesture_ = platform::make<platform::UIPanGestureRecognizer>(
        platform::sharedFrom(this), &SheetPresentationViewController::pannedPresentedView);
  }
  return panGesture_;
}

const std::shared_ptr<platform::UIView>& SheetPresentationViewController::backgroundView() {
  if (!backgroundView_) {
    backgroundView_ = platform::make<platform::UIView>();
    backgroundView_->addGestureRecognizer(platform::make<platform::UITapGestureRecognizer>(
        platform::sharedFrom(this), &SheetPresentationViewController::tappedBackgroundView));
  }
  return backgroundView_;
}

CGRect SheetPresentationViewController::frameOfPresentedViewInContainerView() const {
  const auto& container = containerView();
  const auto presented = presentedView();
  if (!container || !presented) {
    return UIPresentationController::frameOfPresentedViewInContainerView();
  }
  const CGRect containerFrame = container->frame();
  const platform::UIEdgeInsets safeArea = container->safeAreaInsets();
  // Example: a container 800 high with insets of 47 at the top and 34 at the bottom gives 719. A
  // fitting height of 400 then gives sheetHeight 434 at y 366.
  const CGFloat maximumHeight = containerFrame.height() - safeArea.top - safeArea.bottom;
  // Fitting at the container's width against the compressed height gives the smallest height the
  // content's constraints allow.
  const CGFloat fittingHeight =
      presented
          ->systemLayoutSizeFitting(
              {container->bounds().width(), platform::UIView::layoutFittingCompressedSize().height},
              platform::UILayoutPriority::required(), platform::UILayoutPriority::defaultLow())
          .height;
  // Content without a height of its own takes the whole safe area.
  const CGFloat contentHeight = fittingHeight == 0 ? maximumHeight : fittingHeight;
  const CGFloat sheetHeight = safeArea.bottom + std::min(maximumHeight, contentHeight);
  return {0, containerFrame.maxY() - sheetHeight, containerFrame.width(), sheetHeight};
}

void SheetPresentationViewController::presentationTransitionWillBegin() {
  UIPresentationController::presentationTransitionWillBegin();
  if (const auto& container = containerView()) {
    container->addSubview(backgroundView());
  }
  if (const auto presented = presentedView()) {
    presented->addSubview(handleView_);
  }
  // The corner radius and the dimming animate in with the presentation; the dismissal runs the
  // same helper back to a radius of 0 and a nil background colour.
  animateAlongsideTransition(cornerRadius, UIColor::black()->withAlphaComponent(kDimmingAlpha));
}

void SheetPresentationViewController::dismissalTransitionWillBegin() {
  UIPresentationController::dismissalTransitionWillBegin();
  animateAlongsideTransition(0.0, nullptr);
}

void SheetPresentationViewController::animateAlongsideTransition(CGFloat sheetCornerRadius,
                                                                 std::shared_ptr<UIColor> dimming) {
  const auto controller = presentedViewController();
  const auto coordinator = controller ? controller->transitionCoordinator() : nullptr;
  // Outside a transition there is no coordinator, so the radius and dimming are left as they are.
  if (!coordinator) {
    return;
  }
  coordinator->animateAlongsideTransition(
      [weakSelf = platform::weakFrom(this), sheetCornerRadius, dimming = std::move(dimming)](const auto&) {
        // The weak capture keeps a pending animation from holding the controller alive.
        const auto self = weakSelf.lock();
        if (!self) {
          return;
        }
        if (const auto view = self->presentedView()) {
          view->layer()->setCornerRadius(sheetCornerRadius);
        }
        self->backgroundView()->setBackgroundColor(dimming);
      },
      nullptr);
}

void SheetPresentationViewController::containerViewDidLayoutSubviews() {
  UIPresentationController::containerViewDidLayoutSubviews();
  const auto presented = presentedView();
  if (!presented) {
    return;
  }
  if (const auto& container = containerView()) {
    backgroundView()->setFrame(container->bounds());
  }
  // Only x follows the sheet's centre; y is set through the frame next so the handle's top lands
  // at handleTop in the sheet's coordinates.
  handleView_->setCenter({presented->center().x, handleView_->center().y});
  CGRect handleFrame = handleView_->frame();
  handleFrame.origin.y = handleTop;
  handleView_->setFrame(handleFrame);
  // Half the height rounds both ends of the handle into a pill.
  handleView_->layer()->setCornerRadius(handleFrame.height() / 2);

  if (!trackScrollViewIfScrolling(*presented)) {
    presented->addGestureRecognizer(panGesture());
  }
  // Only the two top corners take the radius, so the sheet's bottom edge stays square.
  presented->layer()->setMaskedCorners(platform::CACornerMask::layerMinXMinYCorner() |
                                       platform::CACornerMask::layerMaxXMinYCorner());
  if (const auto controller = presentedViewController()) {
    platform::UIEdgeInsets insets = controller->additionalSafeAreaInsets();
    // The top inset becomes the handle's bottom, so the presented content lays out below the
    // handle.
    insets.top = handleView_->frame().maxY();
    controller->setAdditionalSafeAreaInsets(insets);
  }
}

bool SheetPresentationViewController::trackScrollViewIfScrolling(platform::UIView& presentedView) {
  const auto scrollView = firstScrollView(presentedView);
  if (!scrollView) {
    return false;
  }
  // Laying out first makes the frame and content size current. For example, a frame of 500 with
  // content of 480 means no scrolling, so the pan gesture is used instead.
  scrollView->layoutIfNeeded();
  if (scrollView->frame().height() >= scrollView->contentSize().height) {
    return false;
  }
  // This replaces any delegate the content had set on its scroll view.
  scrollView->setDelegate(std::static_pointer_cast<SheetPresentationViewController>(platform::sharedFrom(this)));
  return true;
}

void SheetPresentationViewController::tappedBackgroundView() {
  // Switching the interactive start off makes a tap dismiss with the ordinary animation instead of
  // waiting for drag updates.
  transition_->setWantsInteractiveStart(false);
  if (const auto controller = presentedViewController()) {
    controller->dismiss(true, nullptr);
  }
}

void SheetPresentationViewController::beginInteractiveDismissal() {
  // This must be set before dismiss, so the dismissal starts interactive and then follows update
  // calls.
  transition_->setWantsInteractiveStart(true);
  if (const auto controller = presentedViewController()) {
    controller->dismiss(true, nullptr);
  }
}

void SheetPresentationViewController::pannedPresentedView(platform::UIGestureRecognizer& recognizer) {
  const auto presented = presentedView();
  if (!presented || !containerView()) {
    return;
  }
  switch (recognizer.state()) {
    case UIGestureRecognizerState::began:
      beginInteractiveDismissal();
      break;
    case UIGestureRecognizerState::changed: {
      // The model frame already holds where the dismissal ends: what the
      // finger moved is the sheet on the screen.
      if (presented->layer()->presentation()->frame().maxY() <= containerView()->frame().maxY()) {
        followDrag(static_cast<platform::UIPanGestureRecognizer&>(recognizer).translation(presented.get()).y,
                   *presented);
      }
      break;
    }
    case UIGestureRecognizerState::ended:
    case UIGestureRecognizerState::cancelled:
    case UIGestureRecognizerState::failed:
      // Ending, cancelling and failing all settle the same way, so an interrupted drag never
      // leaves the transition half done.
      settle();
      break;
    case UIGestureRecognizerState::possible:
      break;
  }
}

void SheetPresentationViewController::followDrag(CGFloat translation, const platform::UIView& presentedView) {
  // The share of its height the sheet has been pulled down (written as
  // 1 − (h − t) / h it would round 0.3 up past the threshold).
  transition_->update(translation / presentedView.frame().height());
}

void SheetPresentationViewController::settle() {
  const auto animator = transition_->dismissAnimator();
  // With no dismiss animator the sheet always goes back. A fraction just above dismissThreshold
  // finishes the dismissal, and a fraction equal to it cancels.
  if (animator && animator->fractionComplete() > dismissThreshold) {
    transition_->finish();
  } else {
    transition_->cancel();
  }
  // Every release ends what the drag began: an animated dismissal started
  // later (a close button) must run by itself instead of waiting for a finger.
  transition_->setWantsInteractiveStart(false);
}

void SheetPresentationViewController::scrollViewWillBeginDragging(platform::UIScrollView& scrollView) {
  // Only a drag that begins with the content at or above its top starts the dismissal; a drag from
  // further down just scrolls.
  if (scrollView.contentOffset().y <= 0) {
    beginInteractiveDismissal();
  }
}

void SheetPresentationViewController::scrollViewDidScroll(platform::UIScrollView& scrollView) {
  const auto presented = presentedView();
  if (!presented) {
    return;
  }
  // No overscroll above the top: the sheet moves instead.
  if (scrollView.contentOffset().y < 0) {
    // The offset is held at the negative of the top safe-area inset, so the content stays at its
    // resting top while the sheet moves.
    scrollView.setContentOffset({scrollView.contentOffset().x, -scrollView.safeAreaInsets().top}, false);
  }
  // The scroll view's pan translation, measured in the sheet's coordinates, gives the same
  // fraction that the sheet's own pan would.
  followDrag(scrollView.panGestureRecognizer()->translation(presented.get()).y, *presented);
}

// Releasing the scroll view settles the transition, whether or not the scroll view will
// decelerate.
void SheetPresentationViewController::scrollViewDidEndDragging(platform::UIScrollView&, bool) { settle(); }

}  // namespace morvik
