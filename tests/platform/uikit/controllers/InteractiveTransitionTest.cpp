// Transitions driven by hand through a percent-driven interaction controller,
// with a sheet transition built the way the login interface builds its own.
#include <gtest/gtest.h>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/controllers/UIPercentDrivenInteractiveTransition.h"
#include "platform/uikit/controllers/UIPresentationController.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/RecordingViewController.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingViewController;

// Every position check is measured against this frame: top at 444 and 400 tall, so the bottom edge
// is at 444 + 400 = 844.
constexpr CGRect kSheetFrame{0, 444, 390, 400};

class SheetPresentation : public UIPresentationController {
public:
  using UIPresentationController::UIPresentationController;
  // Gives the presented view its end frame; the presenting animator reads it back through
  // finalFrame.
  CGRect frameOfPresentedViewInContainerView() const override { return kSheetFrame; }
};

// One object animates both ways with a spring (0.75 s, damping 0.9) and
// drives the dismissal by hand; whoever starts a dismissal sets
// `wantsInteractiveStart`.
class SheetTransition : public UIPercentDrivenInteractiveTransition, public UIViewControllerAnimatedTransitioning {
public:
  // Matches the 0.75 s spring that interruptibleAnimator builds.
  TimeInterval transitionDuration(const std::shared_ptr<UIViewControllerContextTransitioning>&) override {
    return 0.75;
  }
  void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
    // Runs the same animator that interruptibleAnimator hands out, so a transition left to run and
    // one driven by hand share one animator per direction.
    interruptibleAnimator(context)->startAnimation();
  }
  std::shared_ptr<UIViewPropertyAnimator> interruptibleAnimator(
      const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
    // A reference into the per-direction cache, so the assignment below stores the new animator
    // there; while a transition lasts, repeated calls return it without adding animations or
    // completions a second time.
    auto& animator = isPresenting ? presentationAnimator : dismissAnimator;
    if (animator) {
      return animator;
    }
    animator = make<UIViewPropertyAnimator>(0.75, 0.9);
    // The completions hold the context only weakly; once the context is gone they do nothing, and
    // the animator does not keep it alive.
    const auto weakContext = std::weak_ptr(context);
    if (isPresenting) {
      const auto view = context->view(UITransitionContextViewKey::to);
      const auto controller = context->viewController(UITransitionContextViewControllerKey::to);
      const CGRect end = context->finalFrame(*controller);
      // Starts the view at its final x, width and height but with its top at the container's
      // bottom edge, so it slides up into kSheetFrame.
      view->setFrame({end.minX(), context->containerView()->frame().maxY(), end.width(), end.height()});
      context->containerView()->addSubview(view);
      animator->addAnimations([view, end] { view->setFrame(end); });
      animator->addCompletion([weakContext](UIViewAnimatingPosition position) {
        if (const auto liveContext = weakContext.lock()) {
          // Counts as finished only if the animator ran to its end and the transition wasn't
          // cancelled; a reversal that ends at the start reports false.
          liveContext->completeTransition(position == UIViewAnimatingPosition::end &&
                                          !liveContext->transitionWasCancelled());
        }
      });
    } else {
      const auto view = context->view(UITransitionContextViewKey::from);
      animator->addAnimations([view] {
        CGRect frame = view->frame();
        // Moves the view down by its own height: for kSheetFrame the top goes from 444 to 844.
        frame.origin.y = frame.maxY();
        view->setFrame(frame);
      });
      animator->addCompletion([weakContext, view](UIViewAnimatingPosition position) {
        const auto liveContext = weakContext.lock();
        if (!liveContext) {
          return;
        }
        // The view is removed only when the slide-out reaches its end; after a cancel reverses it
        // to the start, it stays in the container.
        if (position == UIViewAnimatingPosition::end) {
          view->removeFromSuperview();
          liveContext->completeTransition(!liveContext->transitionWasCancelled());
        } else {
          liveContext->completeTransition(false);
        }
      });
    }
    // Drops this direction's cached animator so the next transition builds a new one; the
    // direction is captured by value because the delegate may flip `isPresenting` before this
    // runs.
    animator->addCompletion([this, presenting = isPresenting](UIViewAnimatingPosition) {
      (presenting ? presentationAnimator : dismissAnimator).reset();
    });
    return animator;
  }

  // Lifting the finger: past 0.3 the dismissal finishes, else it springs back.
  void settle() {
    // Strictly greater than 0.3, so a drag released at exactly 0.3 springs back; with no dismissal
    // animator there is nothing to finish, so it cancels.
    if (dismissAnimator && dismissAnimator->fractionComplete() > 0.3) {
      finish();
    } else {
      cancel();
    }
  }

  // Set by the delegate before each transition; it picks which animator interruptibleAnimator
  // builds or returns.
  bool isPresenting = true;
  std::shared_ptr<UIViewPropertyAnimator> presentationAnimator;
  std::shared_ptr<UIViewPropertyAnimator> dismissAnimator;
};

// Returns the one shared transition object for every role, setting the direction flag each time it
// is asked.
class SheetTransitioningDelegate : public UIViewControllerTransitioningDelegate {
public:
  std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
      const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIViewController>&,
      const std::shared_ptr<UIViewController>&) override {
    transition->isPresenting = true;
    // A presentation always runs by itself; for a dismissal, the caller's setting of
    // wantsInteractiveStart is left in place.
    transition->setWantsInteractiveStart(false);
    return transition;
  }
  std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
      const std::shared_ptr<UIViewController>&) override {
    transition->isPresenting = false;
    return transition;
  }
  std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForDismissal(
      const std::shared_ptr<UIViewControllerAnimatedTransitioning>&) override {
    transition->isPresenting = false;
    // The same object that animates also drives the dismissal, so update, finish and cancel act on
    // the animator it built.
    return transition;
  }
  std::shared_ptr<UIPresentationController> presentationController(const std::shared_ptr<UIViewController>& presented,
                                                                   const std::shared_ptr<UIViewController>& presenting,
                                                                   const std::shared_ptr<UIViewController>&) override {
    return make<SheetPresentation>(presented, presenting);
  }

  // One transition per delegate, shared by both directions; the fixture's `transition` reference
  // points to this member.
  std::shared_ptr<SheetTransition> transition = make<SheetTransition>();
};

class InteractiveTransitionTest : public morvik::testing::MainLoopTest {
protected:
  // Presents the sheet with the custom transition and advances 2 s, more than the 0.75 s spring,
  // so every test starts with the sheet fully presented and an empty log.
  InteractiveTransitionTest() {
    window->setRootViewController(root);
    sheet->setModalPresentationStyle(UIModalPresentationStyle::custom);
    sheet->setTransitioningDelegate(delegate);
    root->present(sheet, true, nullptr);
    clock.advance(2);
    log->clear();
  }
  UIViewController::Completion note(const std::string& what) {
    // Completion that appends a marker to the log, showing whether a dismissal's completion ran
    // and where it falls among the lifecycle calls.
    return [log = log, what] { log->push_back(what); };
  }
  bool isPresented() const { return root->presentedViewController() == sheet; }
  // Reads the presentation layer, meaning what is shown mid-animation rather than the model frame,
  // which already holds the target.
  CGFloat shownTop() const { return sheet->view()->layer()->presentation()->frame().minY(); }

  // One case provokes the platform's refusal on purpose.
  morvik::testing::OSLogCapture capture{morvik::testing::OSLogCapture::Refusals::areExpected};
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();
  std::shared_ptr<RecordingViewController> root = make<RecordingViewController>("root", log);
  std::shared_ptr<RecordingViewController> sheet = make<RecordingViewController>("sheet", log);
  std::shared_ptr<SheetTransitioningDelegate> delegate = std::make_shared<SheetTransitioningDelegate>();
  // Declared after `delegate`, so it binds to an already built member.
  const std::shared_ptr<SheetTransition>& transition = delegate->transition;
};

TEST_F(InteractiveTransitionTest, ThePresentationRunsByItselfAndEndsAtTheSheetsFrame) {
  EXPECT_TRUE(isPresented());
  EXPECT_EQ(sheet->view()->frame(), kSheetFrame);
  EXPECT_EQ(shownTop(), kSheetFrame.minY());
  // The reset completion has already cleared the presentation animator once the animation ended.
  EXPECT_EQ(transition->presentationAnimator, nullptr);
}

TEST_F(InteractiveTransitionTest, AnInteractiveStartThatNobodyDrivesStaysFrozenUntilFinishedOrCancelled) {
  // Cancels first so the sheet is still presented for the finishing pass.
  for (const bool finishing : {false, true}) {
    SCOPED_TRACE(finishing ? "finished" : "cancelled");
    transition->setWantsInteractiveStart(true);  // left over from a drag, as a close button finds it
    sheet->dismiss(true, note("dismissed"));
    // Far longer than the animation, yet nothing moves: an interactive start waits for update,
    // finish or cancel.
    clock.advance(30);

    EXPECT_TRUE(isPresented());
    EXPECT_EQ(shownTop(), kSheetFrame.minY()) << "paused at the start";
    // The disappearance has begun but has not ended.
    EXPECT_EQ(log->back(), "sheet.viewWillDisappear(animated)");
    root->dismiss(false, note("refused"));
    // The capture is never cleared, so the refusal count adds up across passes: 1 after the first
    // pass, 2 after the second.
    EXPECT_EQ(capture.entries().size(), finishing ? 2U : 1U) << "a new transition is refused meanwhile";

    if (finishing) {
      transition->finish();
    } else {
      transition->cancel();
    }
    clock.advance(2);
    EXPECT_EQ(isPresented(), !finishing);
  }
  // The cancelled pass logs only will-disappear followed by appearing again; the finished pass
  // runs to did-disappear and its completion, and the refused dismissal's completion never runs.
  EXPECT_EQ(*log, (CallLog{"sheet.viewWillDisappear(animated)", "sheet.viewWillAppear(animated)",
                           "sheet.viewDidAppear(animated)", "sheet.viewWillDisappear(animated)",
                           "sheet.viewDidDisappear(animated)", "dismissed"}));
}

TEST_F(InteractiveTransitionTest, ReleasingADragPastThreeTenthsDismissesAndAtThreeTenthsSpringsBack) {
  const struct {
    CGFloat fraction;
    bool dismisses;
  } cases[] = {{0.31, true}, {0.3, false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.fraction);
    // The 0.31 row runs first and dismisses the sheet, so the next row presents it again.
    if (!isPresented()) {
      root->present(sheet, true, nullptr);
      clock.advance(2);
    }
    log->clear();
    transition->setWantsInteractiveStart(true);  // the drag began
    sheet->dismiss(true, note("dismissed"));
    // Two updates, halfway and then at the full fraction, the way a drag moves.
    transition->update(row.fraction / 2);
    transition->update(row.fraction);
    // The sheet has moved down by fraction × 400: for 0.31 the top is at 444 + 124 = 568, and for
    // 0.3 it is at 564.
    EXPECT_NEAR(shownTop(), kSheetFrame.minY() + row.fraction * kSheetFrame.height(), 0.5);

    transition->settle();
    clock.advance(2);

    EXPECT_EQ(isPresented(), !row.dismisses);
    if (row.dismisses) {
      EXPECT_EQ(*log, (CallLog{"sheet.viewWillDisappear(animated)", "sheet.viewDidDisappear(animated)", "dismissed"}));
      EXPECT_EQ(sheet->view()->superview(), nullptr);
    } else {
      EXPECT_EQ(*log, (CallLog{"sheet.viewWillDisappear(animated)", "sheet.viewWillAppear(animated)",
                               "sheet.viewDidAppear(animated)"}))
          << "a cancelled dismissal has no completion";
      EXPECT_EQ(sheet->view()->frame(), kSheetFrame);
      EXPECT_EQ(shownTop(), kSheetFrame.minY());
      EXPECT_NE(sheet->view()->window(), nullptr);
    }
    // Either way, the reset completion has cleared the dismissal animator.
    EXPECT_EQ(transition->dismissAnimator, nullptr);
  }
}

TEST_F(InteractiveTransitionTest, ADismissalThatStartsRunningCanBeCaughtAndSentBack) {
  transition->setWantsInteractiveStart(false);
  sheet->dismiss(true, note("dismissed"));
  clock.advance(0.1);
  // Without an interactive start, the dismissal starts moving on its own.
  EXPECT_GT(shownTop(), kSheetFrame.minY()) << "it runs by itself";

  transition->update(0.2);  // caught
  clock.advance(5);
  // update pauses the running animation at 0.2, so even 5 s later the top stays at 444 + 0.2 × 400
  // = 524.
  EXPECT_NEAR(shownTop(), kSheetFrame.minY() + 0.2 * kSheetFrame.height(), 0.5);
  EXPECT_TRUE(isPresented());

  transition->cancel();
  clock.advance(2);
  EXPECT_TRUE(isPresented());
  EXPECT_EQ(shownTop(), kSheetFrame.minY());
  EXPECT_EQ(std::ranges::count(*log, std::string("dismissed")), 0);
}

// After an interactive dismissal that finished, nothing still holds the dismissed controller or
// its transition once this scope's own pointers are gone.
TEST_F(InteractiveTransitionTest, NothingKeepsAControllerOnceItsInteractiveDismissalEnded) {
  std::weak_ptr<UIViewController> weakPresented;
  std::weak_ptr<SheetTransition> weakTransition;
  {
    const auto presented = make<UIViewController>();
    const auto ownDelegate = std::make_shared<SheetTransitioningDelegate>();
    presented->setModalPresentationStyle(UIModalPresentationStyle::custom);
    presented->setTransitioningDelegate(ownDelegate);
    // Takes the fixture's sheet off without animation so that root is free to present another
    // controller.
    root->dismiss(false, nullptr);
    root->present(presented, true, nullptr);
    clock.advance(2);
    ownDelegate->transition->setWantsInteractiveStart(true);
    presented->dismiss(true, nullptr);
    ownDelegate->transition->update(0.5);
    ownDelegate->transition->finish();
    clock.advance(2);
    ASSERT_EQ(root->presentedViewController(), nullptr);
    weakPresented = presented;
    weakTransition = ownDelegate->transition;
  }
  EXPECT_TRUE(weakPresented.expired());
  EXPECT_TRUE(weakTransition.expired());
}

}  // namespace
}  // namespace platform
