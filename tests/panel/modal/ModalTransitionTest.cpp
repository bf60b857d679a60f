/*
 * Drives modal presentation and dismissal of a SheetPanelController from a root controller in a
 * phone's key window, advancing the test clock so animations finish. The tests follow the panel
 * from hidden to its initial state through the presenting transition and animator. They follow it
 * back to hidden through remove, through dismiss calls from several controllers and through a
 * backdrop tap, and check that touches outside the surface reach the presenter. A recording
 * delegate logs the panel's callbacks as strings that the tests compare in order. A panel that is
 * not hidden cannot be presented.
 */
#include "panel/modal/ModalTransition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/Core.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "panel/modal/ModalTransitionAnimators.h"
#include "panel/modal/PresentationController.h"
#include "panel/motion/DefaultTransitionAnimator.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UITimingCurveProvider.h"
#include "platform/uikit/controllers/TransitionContext.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/panel/support/FatalMessage.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::UIColor;
using platform::UIViewController;
using State = SheetPanelState;
using Calls = std::vector<std::string>;

// A phone's key window whose root controller presents a panel with a
// recording delegate.
class ModalTransitionTest : public testing::MainLoopTest {
protected:
  ModalTransitionTest() {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Clearing the record after setup means each test sees only the calls its own steps cause.
    calls().clear();
  }

  // The tests rely on two units of the test clock to let the running presentation or dismissal
  // finish.
  void settle() { clock.advance(2); }
  Calls& calls() { return recorder->calls; }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>();
  std::shared_ptr<UIViewController> root = platform::make<UIViewController>();
  std::shared_ptr<testing::RecordingPanelDelegate> recorder = std::make_shared<testing::RecordingPanelDelegate>();
  std::shared_ptr<SheetPanelController> panel = platform::make<SheetPanelController>(recorder);
};

TEST_F(ModalTransitionTest, PresentingAFreshPanelMovesItFromHiddenToItsInitialStateWithThePresentingSpring) {
  testing::OSLogCapture capture;
  int presented = 0;
  root->present(panel, true, [&] { ++presented; });
  // The animator exists and is running as soon as present returns, before any time has passed.
  ASSERT_NE(panel->core()->transitionAnimator(), nullptr);
  const auto timing = std::dynamic_pointer_cast<const platform::UISpringTimingParameters>(
      panel->core()->transitionAnimator()->timingParameters());
  ASSERT_NE(timing, nullptr) << "the built-in spring";
  // Compared exactly, this is the stiffness of the built-in spring, and the spring starts with
  // zero velocity.
  EXPECT_DOUBLE_EQ(timing->stiffness(), 631.6546816697189);
  EXPECT_EQ(timing->initialVelocity(), (platform::CGVector{0, 0}));
  EXPECT_TRUE(panel->core()->transitionAnimator()->isRunning());

  settle();
  // After settling, the completion has run once and the delegate has seen a single state change,
  // to Half.
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(calls(), Calls{"didChangeState half"});
  // Any log entry during the presentation fails the test.
  for (const auto& entry : capture.entries()) {
    ADD_FAILURE() << "logged: " << entry.message;
  }
  EXPECT_EQ(panel->state(), State::Half());
  EXPECT_FALSE(panel->core()->isSuspended());
  EXPECT_EQ(root->presentedViewController(), panel);
  // The panel's view fills the window, and the surface rests at the location the panel reports for
  // Half.
  EXPECT_EQ(panel->view()->frame(), window->bounds());
  EXPECT_NEAR(panel->surfaceView()->frame().minY(), panel->surfaceLocationFor(State::Half()).y, 0.01);
}

TEST_F(ModalTransitionTest, TheDelegatesPresentingAnimatorMovesThePanel) {
  recorder->presentingAnimator = makeDefaultTransitionAnimator({0, 0});
  root->present(panel, true, nullptr);
  // An animator supplied by the delegate replaces the built-in spring and is used as the very same
  // object.
  EXPECT_EQ(panel->core()->transitionAnimator(), recorder->presentingAnimator);
  settle();
  EXPECT_EQ(panel->state(), State::Half());
}

TEST_F(ModalTransitionTest, TheInterruptibleAnimatorAskedTwiceIsTheSameAndCompletesTheTransitionOnce) {
  auto presentation = platform::make<PresentationController>(panel, root);
  int completions = 0;
  bool completedWith = false;
  const auto context = std::make_shared<platform::TransitionContext>(
      platform::TransitionContext::Sides{true, true, root, panel, presentation, nullptr}, [&](bool didComplete) {
        ++completions;
        completedWith = didComplete;
      });
  ModalPresentTransition transition;

  const auto first = transition.interruptibleAnimator(context);
  const auto second = transition.interruptibleAnimator(context);
  // Asking twice returns the same cached animator, and building it already suspends the panel's
  // core, before startAnimation is called.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(panel->core()->isSuspended());
  EXPECT_FALSE(first->isRunning()) << "the platform starts it";

  first->startAnimation();
  settle();
  // The context's completion runs exactly once and reports success, and the core is resumed
  // afterwards.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(completedWith);
  EXPECT_FALSE(panel->core()->isSuspended());
  EXPECT_EQ(panel->state(), State::Half());
}

TEST_F(ModalTransitionTest, RemovingAPresentedPanelDismissesItBetweenWillAndDidRemove) {
  root->present(panel, true, nullptr);
  settle();
  calls().clear();

  panel->remove();
  // remove reports willRemove and the change to hidden at once; didRemove arrives only after the
  // dismissal has settled.
  EXPECT_EQ(calls(), (Calls{"willRemove", "didChangeState hidden"}));
  settle();
  EXPECT_EQ(calls(), (Calls{"willRemove", "didChangeState hidden", "didRemove"}));
  EXPECT_EQ(panel->state(), State::Hidden());
  EXPECT_EQ(panel->view()->superview(), nullptr);
  EXPECT_EQ(panel->view()->window(), nullptr);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ModalTransitionTest, DismissalsFromThePanelOrItsContentDismissThePresentedPanel) {
  const auto content = platform::make<UIViewController>();
  panel->setContentViewController(content);
  const struct {
    const char* name;
    std::shared_ptr<UIViewController> dismissing;
  } cases[] = {{"the content", content}, {"the panel", panel}, {"the presenter", root}};
  for (const auto& row : cases) {
    // Each row presents the same panel again without animation, so every dismissal starts from a
    // panel freshly presented after the previous row hid it.
    root->present(panel, false, nullptr);
    settle();
    int dismissed = 0;
    row.dismissing->dismiss(true, [&] { ++dismissed; });
    settle();
    EXPECT_EQ(dismissed, 1) << row.name;
    EXPECT_EQ(root->presentedViewController(), nullptr) << row.name;
    EXPECT_EQ(panel->state(), State::Hidden()) << row.name;
    EXPECT_EQ(panel->view()->superview(), nullptr) << row.name;
  }
}

TEST_F(ModalTransitionTest, APresentedPanelPresentsOverItselfAndIsThenDismissedWithoutAnimation) {
  int presented = 0;
  root->present(panel, true, [&] { ++presented; });
  settle();
  const auto list = platform::make<UIViewController>();
  // The panel presents another controller over itself, while its own view stays in its
  // presentation container beneath.
  panel->present(list, true, nullptr);
  settle();
  EXPECT_EQ(panel->presentedViewController(), list);
  EXPECT_EQ(panel->view()->superview(), panel->presentationController()->containerView())
      << "the panel stays in its own container beneath";
  list->dismiss(true, nullptr);
  settle();
  ASSERT_EQ(panel->presentedViewController(), nullptr);

  int dismissed = 0;
  // A non-animated dismissal moves the panel to hidden before dismiss returns, while the
  // completion still waits for the clock.
  panel->dismiss(false, [&] { ++dismissed; });
  EXPECT_EQ(panel->state(), State::Hidden()) << "moved to hidden as the dismissal ended";
  settle();
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(panel->view()->window(), nullptr);
}

TEST_F(ModalTransitionTest, ATapOnTheDimmingBackdropDismissesThePresentedPanel) {
  panel->backdropView()->dismissalTapGestureRecognizer()->setEnabled(true);
  root->present(panel, true, nullptr);
  settle();
  // Full is the state whose backdrop dims, per backdropAlpha, so the tap near the window's top
  // reaches a visible backdrop.
  panel->moveToState(State::Full(), false);
  calls().clear();

  testing::TouchDriver finger(window);
  finger.tap({195, 40});
  settle();
  EXPECT_EQ(calls(), (Calls{"willRemove", "didChangeState hidden", "didRemove"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(panel->view()->window(), nullptr);
}

TEST_F(ModalTransitionTest, ATouchBesideTheSurfaceReachesThePresentersView) {
  const auto button = platform::make<platform::UIView>(platform::CGRect{20, 100, 100, 44});
  root->view()->addSubview(button);
  root->present(panel, false, nullptr);
  settle();
  ASSERT_EQ(panel->state(), State::Half());
  // At Half the backdrop is fully transparent, and hit testing then passes points outside the
  // surface through to the presenter's view.
  ASSERT_EQ(panel->backdropView()->alpha(), 0);

  EXPECT_EQ(window->hitTest({60, 120}, nullptr), button);
  const auto onSurface = window->hitTest({60, 700}, nullptr);
  ASSERT_NE(onSurface, nullptr);
  EXPECT_TRUE(onSurface->isDescendant(*panel->surfaceView()));
}

TEST_F(ModalTransitionTest, PresentingAPanelThatIsNotHiddenStops) {
  // show moves the panel out of hidden, which present rejects with a fatal message naming the
  // current state.
  panel->show(false);
  const auto message = testing::fatalMessageOf([&] { root->present(panel, true, nullptr); });
  EXPECT_EQ(message, "The panel state must be `hidden` but it is `half`");
}

// A sheet of one state that is as tall as its content, presented over a
// screen: the shape of a choice offered to the user before a login.
TEST_F(ModalTransitionTest, AOneStatePanelAsTallAsItsContentPresentsAboveTheSafeAreaAndDismisses) {
  // The single Full state is held by an intrinsic anchor at offset 0 on the safe area, so the
  // surface's top sits its content height above the safe bottom.
  recorder->layout = std::make_shared<testing::TestLayout>(
      SheetPanelPosition::bottom, State::Full(),
      SheetPanelAnchors{{State::Full(), SheetPanelIntrinsicLayoutAnchor::absoluteOffset(
                                            0, SheetPanelLayoutReferenceGuide::safeArea)}});
  panel->setDelegate(recorder);  // the panel takes its delegate's layout when given one
  const auto content = platform::make<UIViewController>();
  const auto body = platform::make<platform::UIView>();
  body->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->view()->addSubview(body);
  // The body's fixed height of 280 is the content height that the expected top subtracts.
  platform::NSLayoutConstraint::activateConstraints({
      body->topAnchor()->constraintEqualToAnchor(content->view()->topAnchor()),
      // The surface runs past the screen's bottom, so the content only
      // must not end below it.
      body->bottomAnchor()->constraintLessThanOrEqualToAnchor(content->view()->bottomAnchor()),
      body->leadingAnchor()->constraintEqualToAnchor(content->view()->leadingAnchor()),
      body->trailingAnchor()->constraintEqualToAnchor(content->view()->trailingAnchor()),
      body->heightAnchor()->constraintEqualToConstant(280),
  });
  panel->setContentViewController(content);
  testing::OSLogCapture capture;
  int presented = 0;
  root->present(panel, true, [&] { ++presented; });
  settle();

  EXPECT_EQ(presented, 1);
  for (const auto& entry : capture.entries()) {
    ADD_FAILURE() << "logged: " << entry.message;
  }
  EXPECT_EQ(panel->state(), State::Full());
  const platform::CGFloat safeBottom = window->safeAreaInsets().bottom;
  // Expected top: the window's height, less the safe bottom inset, less the 280 of content.
  EXPECT_NEAR(panel->surfaceView()->frame().minY(), window->bounds().height() - safeBottom - 280, 0.01);

  int dismissed = 0;
  // The one-state panel still dismisses through the animated path to hidden.
  panel->dismiss(true, [&] { ++dismissed; });
  settle();
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(panel->state(), State::Hidden());
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ModalTransitionTest, APresentedPanelDrawsOverThePresentersScreen) {
  // Contrasting colors let single pixels tell the presenter's screen apart from the panel's
  // content.
  root->view()->setBackgroundColor(UIColor::withRed(0.2, 0.4, 0.8, 1));
  const auto content = platform::make<UIViewController>();
  content->view()->setBackgroundColor(UIColor::withRed(0.95, 0.6, 0.1, 1));
  const auto appearance = platform::make<SurfaceAppearance>();
  appearance->setCornerRadius(24);
  panel->surfaceView()->setAppearance(appearance);
  panel->surfaceView()->setContentPadding({30, 0, 0, 0});
  panel->setContentViewController(content);
  root->present(panel, true, nullptr);
  settle();

  const auto image = platform::ViewRenderer::render(*window, 1);
  EXPECT_TRUE(testing::matchesSnapshot(image, "tests/panel/modal/snapshots/presented-half@1x.png"));
  // The point at y 200 must show the presenter's blue and the point at y 600 the content's orange,
  // which places the Half surface's top between them.
  const auto blue = image.pixelAtPoint({195, 200});
  const auto orange = image.pixelAtPoint({195, 600});
  EXPECT_GT(blue.blue, 150);
  EXPECT_GT(orange.red, 200);
}

}  // namespace
}  // namespace morvik
