/*
 * Checks how view controllers present and dismiss one another: which lifecycle calls each
 * controller logs and in what order, the presenting and presented links, where views sit in the
 * window, and when completions run against the test clock. Every recording controller writes into
 * the single CallLog the fixture owns. `take` drains that log between steps, and `note` makes
 * completions that write a label into it, so their order against the lifecycle calls is checked
 * too. Refusals are checked in two ways: as captured OS log warnings read through `warnings`, or
 * as exceptions caught under a FatalErrorTrap.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSException.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UIPresentationController.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/RecordingViewController.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::only;
using morvik::testing::RecordingViewController;

// Puts the process-wide dismissal hook back when the test ends.
class ScopedDismissalHook {
public:
  // setDismissalHook installs the new hook and returns the one it replaces, which is held so the
  // destructor can put it back.
  explicit ScopedDismissalHook(UIViewController::DismissalHook hook)
      : previous_(UIViewController::setDismissalHook(std::move(hook))) {}
  ~ScopedDismissalHook() { UIViewController::setDismissalHook(std::move(previous_)); }
  ScopedDismissalHook(const ScopedDismissalHook&) = delete;
  ScopedDismissalHook& operator=(const ScopedDismissalHook&) = delete;

private:
  UIViewController::DismissalHook previous_;
};

// Dismisses as the platform's samples do: the view uncovered goes into the
// container, at its final frame, beneath the one that leaves.
class UncoveringAnimator : public UIViewControllerAnimatedTransitioning {
public:
  // 0.3 seconds, so the clock.advance(1) the tests use always carries the animation to its end.
  TimeInterval transitionDuration(const std::shared_ptr<UIViewControllerContextTransitioning>&) override { return 0.3; }
  void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
    // On a dismissal the "to" side is the presenter being uncovered; its view gets the final frame
    // the context gives for that controller before it is inserted.
    const auto view = context->view(UITransitionContextViewKey::to);
    view->setFrame(context->finalFrame(*context->viewController(UITransitionContextViewControllerKey::to)));
    // Index 0 places the uncovered view below every view already in the container, including the
    // one leaving.
    context->containerView()->insertSubview(view, 0);
    // The animations block is empty. The transition is completed from the animation's completion,
    // so it ends only once the duration has passed on the test clock. The context is captured by
    // value so that it is still alive then.
    UIView::animate(
        transitionDuration(context), [] {}, [context](bool) { context->completeTransition(true); });
  }
};

// Overrides only the dismissal's animation controller, so presentations keep the platform's own
// animation, and each dismissal gets a fresh animator.
class UncoveringDelegate : public UIViewControllerTransitioningDelegate {
public:
  std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
      const std::shared_ptr<UIViewController>&) override {
    return std::make_shared<UncoveringAnimator>();
  }
};

class UIViewControllerPresentationTest : public morvik::testing::MainLoopTest {
protected:
  // Installs root in a key, visible window, which is the state every test presents from. Clearing
  // the log then drops the calls this setup caused.
  UIViewControllerPresentationTest() {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    log->clear();
  }

  std::shared_ptr<RecordingViewController> controller(
      const std::string& name, UIModalPresentationStyle style = UIModalPresentationStyle::automatic) {
    auto made = make<RecordingViewController>(name, log);
    made->setModalPresentationStyle(style);
    // Loading here, before any presentation, means a later present logs only appearance calls; the
    // trim below relies on loading having added exactly two entries at the log's end.
    made->loadViewIfNeeded();
    log->resize(log->size() - 2);  // its loadView and viewDidLoad
    return made;
  }
  // Returns everything logged since the last call and leaves the log empty, so each check sees
  // only the calls of the step just before it.
  CallLog take() { return std::exchange(*log, {}); }
  // The completion captures the label by value and appends it to the shared log, so a test can
  // tell whether it ran and where it falls among the lifecycle calls.
  UIViewController::Completion note(const std::string& what) {
    return [this, what] { log->push_back(what); };
  }
  std::vector<std::string> warnings() const {
    std::vector<std::string> messages;
    for (const auto& entry : capture.entries()) {
      messages.push_back(entry.message);
    }
    return messages;
  }

  // Some cases provoke the platform's refusals on purpose.
  morvik::testing::OSLogCapture capture{morvik::testing::OSLogCapture::Refusals::areExpected};
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();
  // Declared after log because members are initialised in declaration order, and root is handed
  // the log.
  std::shared_ptr<RecordingViewController> root = make<RecordingViewController>("root", log);
};

// A non-animated present makes its appearance calls before it returns, but the completion waits
// for the next main-loop turn.
TEST_F(UIViewControllerPresentationTest, ANonAnimatedPresentationIsInPlaceOnReturnAndCompletesOnTheNextTurn) {
  const auto sheet = controller("sheet");
  root->present(sheet, false, note("completion"));

  EXPECT_EQ(take(), (CallLog{"sheet.viewWillAppear(still)", "sheet.viewDidAppear(still)"}))
      << "a page sheet leaves the presenter on screen";
  EXPECT_EQ(root->presentedViewController(), sheet);
  EXPECT_EQ(sheet->presentingViewController(), root);
  ASSERT_NE(sheet->presentationController(), nullptr);
  const auto container = sheet->view()->superview();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->className(), "UITransitionView");
  EXPECT_EQ(container, sheet->presentationController()->containerView());
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{root->view(), container}));
  // Taking away the 10 points the message names puts the safe area's top at 57 - 10 = 47. The
  // sheet ends at y 57 + 787 = 844.
  EXPECT_EQ(sheet->view()->frame(), (CGRect{0, 57, 390, 787})) << "below the safe area's top and 10 points";

  // runReady runs what was queued for the next turn, which is where the completion waits.
  clock.runReady();
  EXPECT_EQ(take(), (CallLog{"completion"}));
}

TEST_F(UIViewControllerPresentationTest, FullScreenTakesThePresentersViewAwayAndDismissalBringsItBack) {
  const auto cover = controller("cover", UIModalPresentationStyle::fullScreen);
  root->present(cover, false, nullptr);
  // Full screen interleaves the two controllers, both will-calls before both did-calls, and the
  // root is told it disappears.
  EXPECT_EQ(take(), (CallLog{"cover.viewWillAppear(still)", "root.viewWillDisappear(still)",
                             "cover.viewDidAppear(still)", "root.viewDidDisappear(still)"}));
  // A full-screen presentation takes the presenter's view out of the window.
  EXPECT_EQ(root->view()->window(), nullptr);
  EXPECT_EQ(cover->view()->frame(), window->bounds());

  // Dismissal swaps the roles with the same interleaving, and everything except the completion
  // happens before dismiss returns.
  cover->dismiss(false, note("dismissed"));
  EXPECT_EQ(take(), (CallLog{"cover.viewWillDisappear(still)", "root.viewWillAppear(still)",
                             "cover.viewDidDisappear(still)", "root.viewDidAppear(still)"}));
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{root->view()}));
  EXPECT_EQ(cover->view()->superview(), nullptr);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(cover->presentingViewController(), nullptr);
  EXPECT_EQ(cover->presentationController(), nullptr);
  clock.runReady();
  EXPECT_EQ(take(), (CallLog{"dismissed"}));
}

TEST_F(UIViewControllerPresentationTest, ThePresentersViewComesBackIntoTheWindowAtTheWindowsSize) {
  const auto delegate = std::make_shared<UncoveringDelegate>();
  // The first pass leaves the platform to restore the root's view; the second pass dismisses with
  // animation through UncoveringAnimator, which inserts that view into the container. Each pass
  // uses a new cover.
  for (const bool byAnimator : {false, true}) {
    SCOPED_TRACE(byAnimator ? "an animator uncovers it in the container" : "the platform puts it back");
    const auto cover = controller("cover", UIModalPresentationStyle::fullScreen);
    if (byAnimator) {
      cover->setTransitioningDelegate(delegate);
    }
    root->present(cover, false, nullptr);
    const CGSize turned{window->bounds().height(), window->bounds().width()};
    window->transitionToSize(turned);  // while the presenter's view is out of the window

    cover->dismiss(byAnimator, nullptr);
    // One second is past the animator's 0.3, so both passes have finished by the time of the
    // checks.
    clock.advance(1);
    // In both passes the root's view must end up alone and directly in the window, sized to the
    // turned bounds rather than to the size it had when it left.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{root->view()}));
    EXPECT_EQ(root->view()->frame(), (CGRect{CGPoint::zero(), turned}));
  }
}

TEST_F(UIViewControllerPresentationTest, AnAnimatedPresentationRisesAndCompletesWhenItsMotionEnds) {
  const auto cover = controller("cover", UIModalPresentationStyle::overFullScreen);
  root->present(cover, true, note("completion"));
  EXPECT_EQ(take(), (CallLog{"cover.viewWillAppear(animated)"}));
  EXPECT_EQ(cover->view()->frame(), window->bounds()) << "the model holds the end at once";
  EXPECT_GT(cover->view()->layer()->presentation()->frame().minY(), 800) << "it starts below the screen";

  // After 0.2 seconds nothing more is logged. By 0.4 the appearance and the completion have both
  // arrived, in that order, so the motion ends somewhere between the two checks.
  clock.advance(0.2);
  EXPECT_TRUE(take().empty());
  clock.advance(0.2);
  EXPECT_EQ(take(), (CallLog{"cover.viewDidAppear(animated)", "completion"}));
  EXPECT_NE(root->view()->window(), nullptr) << "an over-full-screen cover keeps the presenter";
}

TEST_F(UIViewControllerPresentationTest, DismissingAPresenterDismissesTheWholeChainAbove) {
  const auto first = controller("first", UIModalPresentationStyle::fullScreen);
  const auto second = controller("second", UIModalPresentationStyle::fullScreen);
  root->present(first, false, nullptr);
  first->present(second, false, nullptr);
  take();

  // root presented first, which presented second; dismissing from root takes both down in one
  // step.
  root->dismiss(false, note("dismissed"));
  EXPECT_EQ(take(), (CallLog{"second.viewWillDisappear(still)", "second.viewDidDisappear(still)",
                             "root.viewWillAppear(still)", "root.viewDidAppear(still)"}))
      << "the controller in the middle does not come back on its way out";
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{root->view()}));
  clock.runReady();
  EXPECT_EQ(take(), (CallLog{"dismissed"}));
}

TEST_F(UIViewControllerPresentationTest, APresenterDismissesWhatItPresentsAndAPresentedControllerAsksItsPresenter) {
  const auto first = controller("first");
  const auto second = controller("second");
  root->present(first, false, nullptr);
  first->present(second, false, nullptr);

  first->dismiss(false, nullptr);  // first presents second: second goes
  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_EQ(first->presentedViewController(), nullptr);

  first->dismiss(false, nullptr);  // first presents nothing: its presenter dismisses it
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(UIViewControllerPresentationTest, ChildrenAnswerTheirAncestorsPresentationLinks) {
  const auto navigation = make<UINavigationController>(controller("content"));
  // The controller the navigation controller shows is its child; it is not presented itself.
  const auto content = navigation->topViewController();
  root->present(navigation, false, nullptr);
  const auto rootChild = make<UIViewController>();
  root->addChild(rootChild);

  // content has no presenter of its own. The answer comes from its ancestor, navigation, which
  // root presented. In the same way rootChild answers with what its parent presents.
  EXPECT_EQ(content->presentingViewController(), root);
  EXPECT_EQ(rootChild->presentedViewController(), navigation);

  content->dismiss(false, nullptr);
  EXPECT_EQ(root->presentedViewController(), nullptr) << "the child's dismissal asks the presenter of its ancestor";
}

TEST_F(UIViewControllerPresentationTest, WithNothingToDismissTheCompletionStillRunsOnTheNextTurn) {
  // root presents nothing. dismiss therefore changes nothing now, but it still schedules the
  // completion for the next turn.
  root->dismiss(true, note("completion"));
  EXPECT_TRUE(take().empty());
  clock.runReady();
  EXPECT_EQ(take(), (CallLog{"completion"}));
}

TEST_F(UIViewControllerPresentationTest, PresentingFromWhereThePlatformCannotIsRefusedWithAWarningAndNoCompletion) {
  const auto offScreen = controller("offScreen");
  offScreen->present(controller("a"), false, note("from off screen"));

  const auto panel = controller("panel");  // a root view put into the window by hand
  window->addSubview(panel->view());
  panel->present(controller("b"), false, note("from the panel"));

  const auto first = controller("first");
  root->present(first, false, nullptr);
  // root is still presenting first, so a second presentation from it is refused.
  root->present(controller("c"), false, note("while presenting"));
  clock.runReady();

  // Only panel, whose view was added to the window, and first are expected to appear. a, b and c
  // never appear.
  EXPECT_EQ(only(*log, "viewWillAppear(still)"),
            (CallLog{"panel.viewWillAppear(still)", "first.viewWillAppear(still)"}));
  EXPECT_EQ(std::ranges::count(*log, std::string("from off screen")) +
                std::ranges::count(*log, std::string("from the panel")) +
                std::ranges::count(*log, std::string("while presenting")),
            0);
  const auto messages = warnings();
  // One warning per refusal, in the order the attempts were made.
  ASSERT_EQ(messages.size(), 3U);
  EXPECT_TRUE(messages[0].ends_with("whose view is not in the window hierarchy.")) << messages[0];
  EXPECT_TRUE(messages[1].ends_with("which is detached from the window's root view controller.")) << messages[1];
  EXPECT_TRUE(messages[2].find("which is already presenting " + first->description()) != std::string::npos)
      << messages[2];
}

TEST_F(UIViewControllerPresentationTest, AnAnimatedTransitionInFlightRefusesNewOnesInsteadOfQueueingThem) {
  const auto first = controller("first");
  // The animated presentation is still in flight when the next two calls come.
  root->present(first, true, nullptr);
  first->present(controller("second"), false, note("second presented"));
  // first presents nothing, so this dismissal goes to its presenter, root; the second warning's
  // wording shows this.
  first->dismiss(false, note("first dismissed"));
  clock.advance(1);

  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(only(*log, "viewDidAppear(animated)"), (CallLog{"first.viewDidAppear(animated)"}));
  EXPECT_TRUE(std::ranges::find(*log, std::string("second presented")) == log->end());
  EXPECT_TRUE(std::ranges::find(*log, std::string("first dismissed")) == log->end());
  const auto messages = warnings();
  ASSERT_EQ(messages.size(), 2U);
  EXPECT_TRUE(messages[0].ends_with("while a presentation or dismiss is in progress.")) << messages[0];
  EXPECT_EQ(messages[1], "Attempt to dismiss from view controller " + root->description() +
                             " while a presentation or dismiss is in progress!");
}

TEST_F(UIViewControllerPresentationTest, APresentationWhoseWindowIsGoneIsDismissedWithoutAnimation) {
  auto gone = make<UIWindow>();
  const auto goneRoot = controller("goneRoot");
  gone->setRootViewController(goneRoot);
  const auto sheet = controller("sheet");
  goneRoot->present(sheet, true, nullptr);
  clock.advance(1);
  // goneRoot and sheet are still held by the test, but their window is released.
  gone.reset();
  take();

  sheet->dismiss(true, note("dismissed"));
  // The request was animated, yet both calls say still and both run before dismiss returns.
  EXPECT_EQ(take(), (CallLog{"sheet.viewWillDisappear(still)", "sheet.viewDidDisappear(still)"}));
  EXPECT_EQ(goneRoot->presentedViewController(), nullptr);
  clock.runReady();
  EXPECT_EQ(take(), (CallLog{"dismissed"}));
}

TEST_F(UIViewControllerPresentationTest, ANonAnimatedDismissalFollowedAtOnceByAPresentationWorks) {
  const auto sheet = controller("sheet");
  root->present(sheet, false, nullptr);
  // A non-animated dismissal ends before it returns, so no transition is in flight for the
  // presentation that follows.
  sheet->dismiss(false, nullptr);
  const auto next = controller("next");
  root->present(next, true, note("next presented"));
  clock.advance(1);

  EXPECT_EQ(root->presentedViewController(), next);
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(log->back(), "next presented");
}

TEST_F(UIViewControllerPresentationTest, PresentingAControllerThatCannotBePresentedRaises) {
  // Kept for the whole test. The loop below expects each refusal to reach the test as a thrown
  // NSExceptionRaised.
  morvik::testing::FatalErrorTrap trap;
  const auto sheet = controller("sheet");
  const auto cover = controller("cover", UIModalPresentationStyle::fullScreen);
  root->present(cover, false, nullptr);  // takes the root's view out of the window
  // sheet now tops the root, cover, sheet chain and is the presenter in every case below, so each
  // refusal comes from the controller being presented.
  cover->present(sheet, false, nullptr);
  const auto child = controller("child");
  root->addChild(child);
  const auto panel = controller("panel");
  window->addSubview(panel->view());

  const struct {
    const char* what;
    std::shared_ptr<UIViewController> presenter;
    std::shared_ptr<UIViewController> presented;
  } cases[] = {
      {"already presented", sheet, cover},
      {"a child", sheet, child},
      {"itself", sheet, sheet},
      {"the window's root, from the top of its chain", sheet, root},
      {"a view put into the window by hand", sheet, panel},
  };
  // A case that does not throw is recorded as a failure, and the loop goes on to the next case.
  for (const auto& [what, presenter, presented] : cases) {
    SCOPED_TRACE(what);
    try {
      presenter->present(presented, false, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const morvik::testing::NSExceptionRaised& raised) {
      EXPECT_EQ(raised.exception.name, NSInvalidArgumentException);
    }
  }
}

TEST_F(UIViewControllerPresentationTest, TheDismissalHookSeesEveryDismissalAndMayCallThePlatformsOwn) {
  // Declared before the hook, so it outlives the lambda that holds it by reference.
  std::vector<std::string> seen;
  // The hook receives the controller dismiss was called on, the animated flag and the completion.
  // It forwards to platformDismiss for every recording controller except kept.
  const ScopedDismissalHook hook([&](UIViewController& controller, bool animated, UIViewController::Completion done) {
    const auto* recording = dynamic_cast<RecordingViewController*>(&controller);
    seen.push_back((recording ? recording->name() : controller.className()) + (animated ? " animated" : " still"));
    if (recording && recording->name() != "kept") {
      controller.platformDismiss(animated, std::move(done));
    }
  });
  const auto kept = controller("kept");
  root->present(kept, false, nullptr);

  // The hook swallows this call: no platform dismissal happens, and the completion is never passed
  // on.
  kept->dismiss(true, note("kept dismissed"));
  clock.advance(1);
  EXPECT_EQ(root->presentedViewController(), kept) << "the hook did not call through";

  root->dismiss(false, note("root dismissed"));
  clock.runReady();
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"kept animated", "root still"}));
  EXPECT_EQ(log->back(), "root dismissed");
}

TEST_F(UIViewControllerPresentationTest, ShowPushesInsideANavigationControllerAndPresentsElsewhere) {
  const auto first = controller("first");
  const auto navigation = make<UINavigationController>(first);
  root->present(navigation, false, nullptr);

  const auto pushed = controller("pushed");
  first->show(pushed, nullptr);
  EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{first, pushed}));

  const auto alone = controller("alone", UIModalPresentationStyle::fullScreen);
  // The navigation controller is dismissed without animation first, so root is free to present
  // again.
  root->dismiss(false, nullptr);
  root->show(alone, nullptr);
  clock.advance(1);
  EXPECT_EQ(root->presentedViewController(), alone);
  EXPECT_TRUE(warnings().empty());
}

}  // namespace
}  // namespace platform
