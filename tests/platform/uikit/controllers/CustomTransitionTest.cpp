// The order in which a custom presentation and dismissal run, seen by recording doubles.
#include <gtest/gtest.h>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/controllers/UIPresentationController.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/RecordingViewController.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingViewController;

// The bottom edge is at 544 + 300 = 844. This is both the presentation controller's frame for the
// sheet and the animator's end frame when presenting.
constexpr CGRect kSheetFrame{0, 544, 390, 300};

// Places the sheet at the bottom and joins the transition through its coordinator.
class RecordingPresentationController : public UIPresentationController {
public:
  // The log is shared with the fixture and the other doubles, so every call lands in one ordered
  // list.
  RecordingPresentationController(const std::shared_ptr<UIViewController>& presented,
                                  const std::shared_ptr<UIViewController>& presenting, std::shared_ptr<CallLog> log)
      : UIPresentationController(presented, presenting), log_(std::move(log)) {}

  // The context reports this as the sheet's final frame, and the platform places the view here
  // itself when there is no animation.
  CGRect frameOfPresentedViewInContainerView() const override { return kSheetFrame; }
  // willBegin is when the presented controller has a coordinator to join. It reports none once the
  // transition ends.
  void presentationTransitionWillBegin() override {
    log_->push_back("presentation.willBegin");
    joinCoordinator();
  }
  void presentationTransitionDidEnd(bool completed) override {
    log_->push_back(std::string("presentation.didEnd(") + (completed ? "true" : "false") + ")");
  }
  void dismissalTransitionWillBegin() override {
    log_->push_back("dismissal.willBegin");
    joinCoordinator();
  }
  void dismissalTransitionDidEnd(bool completed) override {
    log_->push_back(std::string("dismissal.didEnd(") + (completed ? "true" : "false") + ")");
  }
  void containerViewWillLayoutSubviews() override { log_->push_back("container.willLayout"); }
  void containerViewDidLayoutSubviews() override { log_->push_back("container.didLayout"); }

private:
  // Queues an alongside block and a completion on the coordinator, each writing to the log. The
  // log then shows when the coordinator runs them relative to the animator and the appearance
  // calls.
  void joinCoordinator() {
    const auto coordinator = presentedViewController()->transitionCoordinator();
    // ASSERT_NE in a void method fails the test and returns before a null coordinator is used.
    ASSERT_NE(coordinator, nullptr);
    coordinator->animateAlongsideTransition(
        [log = log_](const UIViewControllerTransitionCoordinatorContext&) { log->push_back("alongside"); },
        [log = log_](const UIViewControllerTransitionCoordinatorContext& context) {
          // Adds "(cancelled)" only when the context reports a cancelled transition. The tests
          // here expect plain completions.
          log->push_back(std::string("coordinator.completion") + (context.isCancelled() ? "(cancelled)" : ""));
        });
  }

  std::shared_ptr<CallLog> log_;
};

// Slides the sheet with one property animator, offered as interruptible.
class RecordingAnimator : public UIViewControllerAnimatedTransitioning {
public:
  RecordingAnimator(bool presenting, std::shared_ptr<CallLog> log) : presenting_(presenting), log_(std::move(log)) {}

  // Matches the property animator's 0.5 s. steps() drops these calls because the platform may
  // repeat them.
  TimeInterval transitionDuration(const std::shared_ptr<UIViewControllerContextTransitioning>&) override {
    log_->push_back("animator.transitionDuration");
    return 0.5;
  }
  void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
    log_->push_back("animator.animateTransition");
    seenContext = context;  // weakly: the context holds this animator
    // Starts the animator that interruptibleAnimator caches, so a later query returns the running
    // one.
    interruptibleAnimator(context)->startAnimation();
  }
  std::shared_ptr<UIViewPropertyAnimator> interruptibleAnimator(
      const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
    // Cached after the first call, so repeated queries neither add the view again nor build a
    // second animator.
    if (animator_) {
      return animator_;
    }
    // Presenting moves the incoming to view, and dismissing moves the outgoing from view.
    const auto view = context->view(presenting_ ? UITransitionContextViewKey::to : UITransitionContextViewKey::from);
    const auto container = context->containerView();
    CGRect end = kSheetFrame;
    if (presenting_) {
      // Starts the sheet just below the container's bottom edge and adds it to the container. The
      // test sees that addition as a second container layout at the turn's commit.
      view->setFrame({kSheetFrame.minX(), container->bounds().maxY(), kSheetFrame.width(), kSheetFrame.height()});
      container->addSubview(view);
    } else {
      // Dismissal keeps x and size and ends just below the container's bottom edge.
      end.origin.y = container->bounds().maxY();
    }
    animator_ =
        make<UIViewPropertyAnimator>(0.5, UIViewAnimationCurve::easeInOut, [view, end] { view->setFrame(end); });
    // Holds the context weakly. If the context is gone, nothing is logged and completeTransition
    // is not called. The finishing position is ignored, and true is reported whenever the context
    // is alive.
    animator_->addCompletion([log = log_, weakContext = std::weak_ptr(context)](UIViewAnimatingPosition) {
      if (const auto liveContext = weakContext.lock()) {
        log->push_back("animator.completeTransition(true)");
        liveContext->completeTransition(true);
      }
    });
    return animator_;
  }
  // The expected logs place this after the coordinator completion and before viewDidAppear or
  // viewDidDisappear.
  void animationEnded(bool completed) override {
    log_->push_back(std::string("animator.animationEnded(") + (completed ? "true" : "false") + ")");
  }

  // The context test reads this through the delegate's presentAnimator.
  std::weak_ptr<UIViewControllerContextTransitioning> seenContext;

private:
  bool presenting_;
  std::shared_ptr<CallLog> log_;
  std::shared_ptr<UIViewPropertyAnimator> animator_;
};

class RecordingTransitioningDelegate : public UIViewControllerTransitioningDelegate {
public:
  explicit RecordingTransitioningDelegate(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
      const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIViewController>&,
      const std::shared_ptr<UIViewController>&) override {
    log_->push_back("delegate.animationControllerForPresented");
    // Kept so a test can reach the animator's context. The dismissal animator is not kept here.
    presentAnimator = std::make_shared<RecordingAnimator>(true, log_);
    return presentAnimator;
  }
  std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
      const std::shared_ptr<UIViewController>&) override {
    log_->push_back("delegate.animationControllerForDismissed");
    return std::make_shared<RecordingAnimator>(false, log_);
  }
  std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForPresentation(
      const std::shared_ptr<UIViewControllerAnimatedTransitioning>&) override {
    log_->push_back("delegate.interactionControllerForPresentation");
    // No interaction controller is returned, and the context test expects isInteractive to be
    // false.
    return nullptr;
  }
  std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForDismissal(
      const std::shared_ptr<UIViewControllerAnimatedTransitioning>&) override {
    log_->push_back("delegate.interactionControllerForDismissal");
    return nullptr;
  }
  std::shared_ptr<UIPresentationController> presentationController(const std::shared_ptr<UIViewController>& presented,
                                                                   const std::shared_ptr<UIViewController>& presenting,
                                                                   const std::shared_ptr<UIViewController>&) override {
    log_->push_back("delegate.presentationController");
    // A new recording controller is made for each presentation. The dismissal test expects no
    // second request, so the same controller serves the dismissal.
    return make<RecordingPresentationController>(presented, presenting, log_);
  }

  std::shared_ptr<RecordingAnimator> presentAnimator;

private:
  std::shared_ptr<CallLog> log_;
};

class CustomTransitionTest : public morvik::testing::MainLoopTest {
protected:
  CustomTransitionTest() {
    window->setRootViewController(root);
    sheet->setModalPresentationStyle(UIModalPresentationStyle::custom);
    // The sheet holds its delegate weakly, so the fixture's delegate field is what keeps it alive.
    sheet->setTransitioningDelegate(delegate);
    // Loading now and clearing the log keeps the sheet's load calls out of every later steps()
    // result.
    sheet->loadViewIfNeeded();
    log->clear();
  }
  // The log without the animator's own look-ups, which the platform may repeat.
  CallLog steps() const {
    CallLog steps;
    for (const auto& entry : *log) {
      if (entry != "animator.transitionDuration") {
        steps.push_back(entry);
      }
    }
    // Clears the log after copying, so each call returns only what happened since the previous
    // one.
    log->clear();
    return steps;
  }
  UIViewController::Completion note(const std::string& what) {
    // The completion writes its label to the log so its place among the other calls can be
    // checked.
    return [log = log, what] { log->push_back(what); };
  }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();
  std::shared_ptr<RecordingViewController> root = make<RecordingViewController>("root", log);
  std::shared_ptr<RecordingViewController> sheet = make<RecordingViewController>("sheet", log);
  std::shared_ptr<RecordingTransitioningDelegate> delegate = std::make_shared<RecordingTransitioningDelegate>(log);
};

TEST_F(CustomTransitionTest, AnAnimatedPresentationRunsItsStepsInThePlatformsOrder) {
  root->present(sheet, true, note("completion"));
  // Every entry up to "alongside" happens inside present, and the end waits for the animator's 0.5
  // s.
  EXPECT_EQ(steps(), (CallLog{"delegate.presentationController", "delegate.animationControllerForPresented",
                              "delegate.interactionControllerForPresentation", "presentation.willBegin",
                              "container.willLayout", "container.didLayout", "sheet.viewWillAppear(animated)",
                              "animator.animateTransition", "alongside"}));

  clock.advance(0.5);
  EXPECT_EQ(steps(),
            (CallLog{// the turn's commit: the animator added the sheet to the container
                     "container.willLayout", "container.didLayout",
                     // the end
                     "animator.completeTransition(true)", "presentation.didEnd(true)", "coordinator.completion",
                     "animator.animationEnded(true)", "sheet.viewDidAppear(animated)", "completion"}));
  // After the run the sheet sits at the animator's end frame.
  EXPECT_EQ(sheet->view()->frame(), kSheetFrame);
  EXPECT_EQ(root->view()->window(), window) << "a custom presentation leaves the presenter's view";
}

// The fixture loads its sheet's view beforehand; a controller presented
// before anyone asked for its view loads it before it hears it will appear.
TEST_F(CustomTransitionTest, AViewNotYetLoadedIsLoadedBeforeItsControllerIsToldItWillAppear) {
  // Runs once animated and once without, each time with a fresh controller whose view nobody has
  // loaded.
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "without animation");
    const auto fresh = make<RecordingViewController>("fresh", log);
    fresh->setModalPresentationStyle(UIModalPresentationStyle::custom);
    fresh->setTransitioningDelegate(delegate);
    root->present(fresh, animated, nullptr);
    clock.advance(0.5);

    CallLog calls;
    for (const auto& entry : steps()) {
      // Keeps only the fresh controller's own calls, dropping the delegate, presentation and
      // coordinator entries.
      if (entry.starts_with("fresh.")) calls.push_back(entry);
    }
    const std::string appearing = animated ? "(animated)" : "(still)";
    EXPECT_EQ(calls, (CallLog{"fresh.loadView", "fresh.viewDidLoad", "fresh.viewWillAppear" + appearing,
                              "fresh.viewDidAppear" + appearing}));
    // Dismissing without animation and draining the queue leaves root presenting nothing before
    // the next row.
    fresh->dismiss(false, nullptr);
    clock.runReady();
    log->clear();
  }
}

TEST_F(CustomTransitionTest, TheContextDescribesBothSidesOfThePresentation) {
  root->present(sheet, true, nullptr);
  // The animator stored the context weakly in animateTransition, and it is still alive while the
  // transition runs.
  const auto context = delegate->presentAnimator->seenContext.lock();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->containerView(), sheet->presentationController()->containerView());
  EXPECT_EQ(context->viewController(UITransitionContextViewControllerKey::from), root);
  EXPECT_EQ(context->viewController(UITransitionContextViewControllerKey::to), sheet);
  EXPECT_EQ(context->view(UITransitionContextViewKey::to), sheet->view());
  EXPECT_EQ(context->view(UITransitionContextViewKey::from), nullptr) << "the presenter's view stays where it is";
  EXPECT_EQ(context->finalFrame(*sheet), kSheetFrame);
  // The presented controller has no initial frame, so the context reports zero.
  EXPECT_EQ(context->initialFrame(*sheet), CGRect::zero());
  EXPECT_TRUE(context->isAnimated());
  EXPECT_FALSE(context->isInteractive());
  EXPECT_EQ(context->presentationStyle(), UIModalPresentationStyle::custom);
  // Both controllers share one coordinator while the transition runs, and the sheet reports none
  // after it.
  EXPECT_EQ(sheet->transitionCoordinator(), root->transitionCoordinator());
  EXPECT_NE(sheet->transitionCoordinator(), nullptr);

  clock.advance(0.5);
  EXPECT_FALSE(context->transitionWasCancelled());
  EXPECT_EQ(sheet->transitionCoordinator(), nullptr);
}

TEST_F(CustomTransitionTest, AnAnimatedDismissalMirrorsThePresentation) {
  root->present(sheet, true, nullptr);
  clock.advance(0.5);
  log->clear();

  sheet->dismiss(true, note("completion"));
  // The dismissal asks for no presentation controller and otherwise follows the presentation's
  // order, with disappear calls in place of appear calls.
  EXPECT_EQ(steps(), (CallLog{"delegate.animationControllerForDismissed", "delegate.interactionControllerForDismissal",
                              "dismissal.willBegin", "container.willLayout", "container.didLayout",
                              "sheet.viewWillDisappear(animated)", "animator.animateTransition", "alongside"}));
  clock.advance(0.5);
  EXPECT_EQ(steps(), (CallLog{"animator.completeTransition(true)", "dismissal.didEnd(true)", "coordinator.completion",
                              "animator.animationEnded(true)", "sheet.viewDidDisappear(animated)", "completion"}));
  // The sheet's view leaves the hierarchy, leaving the root's view as the window's only subview.
  EXPECT_EQ(sheet->view()->superview(), nullptr);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{root->view()}));
}

TEST_F(CustomTransitionTest, TheNonAnimatedRoadNeverAsksForAnAnimator) {
  root->present(sheet, false, note("presented"));
  // Without animation no animator or interaction controller is requested. The alongside block runs
  // right after willBegin, and didEnd and the coordinator completion come before the appearance
  // calls.
  EXPECT_EQ(steps(), (CallLog{"delegate.presentationController", "presentation.willBegin", "alongside",
                              "container.willLayout", "container.didLayout", "presentation.didEnd(true)",
                              "coordinator.completion", "sheet.viewWillAppear(still)", "sheet.viewDidAppear(still)"}));
  EXPECT_EQ(sheet->view()->frame(), kSheetFrame) << "the platform placed the view";
  // Even without animation, the present completion waits for the main queue.
  clock.runReady();
  EXPECT_EQ(steps(), (CallLog{"presented"}));

  sheet->dismiss(false, note("dismissed"));
  EXPECT_EQ(steps(), (CallLog{"dismissal.willBegin", "alongside", "container.willLayout", "container.didLayout",
                              "dismissal.didEnd(true)", "coordinator.completion", "sheet.viewWillDisappear(still)",
                              "sheet.viewDidDisappear(still)"}));
  clock.runReady();
  EXPECT_EQ(steps(), (CallLog{"dismissed"}));
}

TEST_F(CustomTransitionTest, ATransitioningDelegateNobodyKeepsIsLostAndThePlatformsOwnRuns) {
  // Only the sheet refers to this delegate, and weakly, so it is gone before presenting and no
  // delegate call is logged.
  sheet->setTransitioningDelegate(std::make_shared<RecordingTransitioningDelegate>(log));  // held weakly only
  root->present(sheet, true, nullptr);
  clock.advance(1);

  EXPECT_EQ(steps(), (CallLog{"sheet.viewWillAppear(animated)", "sheet.viewDidAppear(animated)"}));
  // The platform's own presentation controller runs instead and sizes the sheet to the window's
  // bounds.
  EXPECT_EQ(sheet->presentationController()->className(), "UIPresentationController");
  EXPECT_EQ(sheet->view()->frame(), window->bounds());
}

}  // namespace
}  // namespace platform
