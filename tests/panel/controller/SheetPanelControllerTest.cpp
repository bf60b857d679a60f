/*
 * Tests SheetPanelController on a phone-sized key window. It covers showing and removing a panel
 * put straight into a window or added to a parent controller, and the delegate calls those moves
 * produce. It also checks content-controller containment, when the delegate is asked for a new
 * layout, the retain-cycle and misuse warnings, the accessibility escape, and how a tracked scroll
 * view's inset follows the panel. The fixture builds a fresh window, root controller, recording
 * delegate and panel for each test. putIntoWindow and settle drive a panel through its moves, and
 * removals narrows the recorder's calls to the removal events the tests compare.
 */
#include "panel/controller/SheetPanelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/behavior/SheetPanelDefaultBehavior.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "tests/panel/support/FatalMessage.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::CGSize;
using platform::UIEdgeInsets;
using platform::UIViewController;
using State = SheetPanelState;
using Calls = std::vector<std::string>;

// A top panel resting only at 100 from the top: distinguishable at a glance
// from the default bottom layout.
std::shared_ptr<SheetPanelLayout> topLayout() {
  // The anchors name only Full, so the panel has a single resting place. Its top position, inset
  // from the superview's top edge, makes it easy to tell that the delegate's layout was installed
  // rather than the default bottom one.
  return std::make_shared<testing::TestLayout>(
      SheetPanelPosition::top, State::Full(),
      SheetPanelAnchors{
          {State::Full(), SheetPanelLayoutAnchor::absoluteInset(100, SheetPanelReferenceEdge::top,
                                                                SheetPanelLayoutReferenceGuide::superview)}});
}

// A panel with a recording delegate on a phone's key window whose root
// controller can be a panel's parent.
class SheetPanelControllerTest : public testing::MainLoopTest {
protected:
  // Root is installed and the window made key before any test runs, so addPanelToParent(root, ...)
  // has a root view in a visible window to join.
  SheetPanelControllerTest() {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }

  void putIntoWindow() {
    // The panel's view fills the window and resizes with it, so surface positions are measured
    // against the window's bounds.
    panel->view()->setFrame(window->bounds());
    panel->view()->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                                       platform::UIViewAutoresizing::flexibleHeight());
    window->addSubview(panel->view());
  }
  // Lets every move and completion run out.
  void settle() { clock.advance(2); }
  // The top edge of the surface view's frame, compared with surfaceLocationFor to check where the
  // panel came to rest.
  platform::CGFloat surfaceTop() const { return panel->surfaceView()->frame().minY(); }
  Calls& calls() { return recorder->calls; }
  // Keeps only willRemove, didRemove and every didChangeState entry, in recorded order, so removal
  // sequences can be compared on their own.
  Calls removals() const {
    Calls found;
    for (const auto& call : recorder->calls) {
      if (call == "willRemove" || call == "didRemove" || call.starts_with("didChangeState")) {
        found.push_back(call);
      }
    }
    return found;
  }

  // Members initialise in declaration order, so the phone profile is in place before the window
  // and panel below are made, and it stays for the test's lifetime.
  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>();
  std::shared_ptr<UIViewController> root = platform::make<UIViewController>();
  std::shared_ptr<testing::RecordingPanelDelegate> recorder = std::make_shared<testing::RecordingPanelDelegate>();
  // Built with the recorder as delegate, so each delegate call during a test lands in
  // recorder->calls.
  std::shared_ptr<SheetPanelController> panel = platform::make<SheetPanelController>(recorder);
};

TEST_F(SheetPanelControllerTest, APanelPutIntoAWindowShowsAtItsInitialStateAndRemovesItselfFromTheWindow) {
  // Captures log entries from here on; showing the panel must log nothing.
  testing::OSLogCapture capture;
  putIntoWindow();
  window->layoutIfNeeded();  // laid out before it is shown
  int shown = 0;
  panel->show(true, [&] { ++shown; });
  settle();
  EXPECT_EQ(shown, 1);
  for (const auto& entry : capture.entries()) {
    ADD_FAILURE() << "logged: " << entry.message;
  }
  EXPECT_EQ(panel->state(), State::Half());
  // The surface ends at the location the controller computes for Half, within 0.01.
  EXPECT_NEAR(surfaceTop(), panel->surfaceLocationFor(State::Half()).y, 0.01);

  calls().clear();
  // remove() starts the animated move to hidden at once, so willRemove and the state change arrive
  // immediately while didRemove waits for the move to finish.
  panel->remove();
  EXPECT_EQ(removals(), (Calls{"willRemove", "didChangeState hidden"})) << "the move to hidden has only begun";
  settle();
  EXPECT_EQ(removals(), (Calls{"willRemove", "didChangeState hidden", "didRemove"}));
  EXPECT_EQ(panel->view()->superview(), nullptr);
}

TEST_F(SheetPanelControllerTest, AddedToAParentItBecomesAChildOnceShownAndLeavesWhenRemoved) {
  const auto sibling = platform::make<platform::UIView>();
  root->view()->addSubview(sibling);
  int added = 0;
  // Index 0 inserts the panel's view beneath the sibling already in root's view, as the front
  // check confirms; the completion runs only after the animated show finishes.
  panel->addPanelToParent(root, 0, true, [&] { ++added; });
  EXPECT_EQ(root->view()->subviews().front(), panel->view());
  EXPECT_EQ(panel->parent(), root);
  EXPECT_EQ(added, 0);
  settle();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(panel->state(), State::Half());
  // The panel's view takes the parent's bounds.
  EXPECT_EQ(panel->view()->frame(), root->view()->bounds());

  calls().clear();
  int removed = 0;
  panel->removePanelFromParent(true, [&] { ++removed; });
  settle();
  EXPECT_EQ(removals(), (Calls{"willRemove", "didChangeState hidden", "didRemove"}));
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_TRUE(root->children().empty());
  EXPECT_EQ(panel->view()->superview(), nullptr);

  // Without a parent only the completion runs, asked for directly or by a dismissal.
  calls().clear();
  // With no parent the completion runs synchronously, before any clock advance.
  panel->removePanelFromParent(true, [&] { ++removed; });
  EXPECT_EQ(removed, 2);
  // dismiss on a panel with no parent takes the same path: only the completion runs, and no
  // delegate call is recorded.
  panel->dismiss(true, [&] { ++removed; });
  settle();
  EXPECT_EQ(removed, 3);
  EXPECT_TRUE(calls().empty());
}

TEST_F(SheetPanelControllerTest, ASecondAddWarnsAndChangesNothingNorCompletes) {
  panel->addPanelToParent(root, -1, false);
  const auto other = platform::make<UIViewController>();
  testing::OSLogCapture capture;
  bool completed = false;
  // The second add targets a different controller. It must leave the first parent in place, log
  // exactly one SheetPanel warning naming the rejected controller, and never call its completion.
  panel->addPanelToParent(other, -1, false, [&] { completed = true; });
  settle();
  EXPECT_FALSE(completed);
  EXPECT_EQ(panel->parent(), root);
  EXPECT_EQ(panel->view()->superview(), root->view());
  ASSERT_EQ(capture.entries().size(), 1U);
  EXPECT_EQ(capture.entries()[0].message, "Warning: already added to a parent(" + other->description() + ")");
  EXPECT_EQ(capture.entries()[0].category, "SheetPanel");
}

TEST_F(SheetPanelControllerTest, AContentControllerDismissingInsideAChildPanelRemovesThePanelFromItsParent) {
  const auto content = platform::make<UIViewController>();
  panel->setContentViewController(content);
  panel->addPanelToParent(root, -1, false);
  settle();
  calls().clear();

  int dismissed = 0;
  // Dismissing the content controller, a child of the panel, removes the panel from root with the
  // same delegate sequence as removePanelFromParent, and the content's completion still runs.
  content->dismiss(true, [&] { ++dismissed; });
  settle();
  EXPECT_EQ(removals(), (Calls{"willRemove", "didChangeState hidden", "didRemove"}));
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(panel->view()->superview(), nullptr);
  // The content stays the panel's.
  EXPECT_EQ(content->parent(), panel);
}

TEST_F(SheetPanelControllerTest, TheContentControllerIsAChildWhoseViewFillsTheSurfaceUntilReplaced) {
  const auto first = platform::make<UIViewController>();
  const auto second = platform::make<UIViewController>();
  // Setting content makes it a child and places its view as the surface's content view.
  panel->setContentViewController(first);
  EXPECT_EQ(first->parent(), panel);
  EXPECT_EQ(panel->surfaceView()->contentView(), first->view());

  // Replacing content detaches the old controller and its view, leaving the new one as the only
  // child and the one that sets the status bar style.
  panel->setContentViewController(second);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(panel->children(), std::vector<std::shared_ptr<UIViewController>>{second});
  EXPECT_EQ(panel->childViewControllerForStatusBarStyle(), second);

  // Null clears the content, leaving the panel with no children.
  panel->setContentViewController(nullptr);
  EXPECT_TRUE(panel->children().empty());
  EXPECT_EQ(second->view()->superview(), nullptr);
}

TEST_F(SheetPanelControllerTest, OnlyAChangedSizeAsksTheDelegateForALayout) {
  putIntoWindow();
  panel->show(false);
  // Stored on the recorder only; the panel takes it only when it asks its delegate.
  recorder->layout = topLayout();
  const auto before = panel->view()->bounds().size;
  calls().clear();

  // A transition to the current size neither asks the delegate nor replaces the default bottom
  // layout.
  panel->viewWillTransitionToSize(before, nullptr);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(panel->layout()->position(), SheetPanelPosition::bottom);

  // A new landscape size asks once for 844x390, installs the recorder's layout and resizes the
  // view.
  panel->viewWillTransitionToSize({844, 390}, nullptr);
  EXPECT_EQ(calls(), Calls{"layoutForSize 844x390"});
  EXPECT_EQ(panel->layout(), recorder->layout);
  EXPECT_EQ(panel->view()->bounds().size, (CGSize{844, 390}));
}

TEST_F(SheetPanelControllerTest, OnlyTraitsThatShapeTheLayoutAskTheDelegateForOne) {
  panel->addPanelToParent(root, -1, false);
  settle();
  recorder->layout = topLayout();
  const auto base = window->traitCollection();
  // Each row changes one trait away from the window's base and says whether that change should ask
  // for a layout; of these rows only the interface style does not.
  const struct {
    const char* name;
    void (*change)(platform::UITraitCollection&);
    bool asks;
  } cases[] = {
      {"interface style", [](auto& traits) { traits.userInterfaceStyle = platform::UIUserInterfaceStyle::dark; },
       false},
      {"horizontal size class",
       [](auto& traits) { traits.horizontalSizeClass = platform::UIUserInterfaceSizeClass::regular; }, true},
      {"vertical size class",
       [](auto& traits) { traits.verticalSizeClass = platform::UIUserInterfaceSizeClass::compact; }, true},
      {"text size", [](auto& traits) { traits.preferredContentSizeCategory = "UICTContentSizeCategoryXL"; }, true},
      {"layout direction",
       [](auto& traits) { traits.layoutDirection = platform::UITraitEnvironmentLayoutDirection::rightToLeft; }, true},
  };
  for (const auto& row : cases) {
    // Returning to base first makes each row's change the only difference from the traits in
    // effect.
    window->transitionToTraitCollection(base);
    calls().clear();
    auto traits = base;
    row.change(traits);
    window->transitionToTraitCollection(traits);
    // Asking means exactly one layoutForTraitCollection call and nothing else.
    EXPECT_EQ(calls() == Calls{"layoutForTraitCollection"}, row.asks) << row.name;
  }
  // Rows that asked have installed the recorder's layout.
  EXPECT_EQ(panel->layout(), recorder->layout);
}

// A parent that is its panel's layout and behavior: the panel then keeps
// its parent alive, and its parent the panel.
class SelfArrangingParent : public UIViewController, public SheetPanelLayout, public SheetPanelDefaultBehavior {
public:
  SheetPanelPosition position() const override { return SheetPanelPosition::bottom; }
  std::shared_ptr<SheetPanelState> initialState() const override { return State::Half(); }
  // Borrows the default bottom layout's anchors, so the parent works as a real layout.
  SheetPanelAnchors anchors() const override { return SheetPanelBottomLayout().anchors(); }
};

TEST_F(SheetPanelControllerTest, AParentThatIsThePanelsLayoutOrBehaviorIsKeptWithARetainCycleWarning) {
  const auto parent = platform::make<SelfArrangingParent>();
  window->setRootViewController(parent);
  panel->addPanelToParent(parent, -1, false);
  testing::OSLogCapture capture;

  // Setting the parent as layout, then as behavior, logs one warning each, in that order.
  panel->setLayout(parent);
  panel->setBehavior(parent);
  // Replacing the layout with a separate object adds no warning and leaves the parent as behavior.
  panel->setLayout(std::make_shared<SheetPanelBottomLayout>());

  EXPECT_EQ(panel->behavior(), parent);
  std::vector<std::string> messages;
  for (const auto& entry : capture.entries()) {
    messages.push_back(entry.message);
  }
  const std::string prefix = "Warning: A memory leak occurs due to a retain cycle, as " + panel->description() +
                             " owns the parent view controller(" + parent->description() + ") as its ";
  EXPECT_EQ(messages, (std::vector<std::string>{
                          prefix + "layout object. Don't allow the parent to adopt SheetPanelLayout.",
                          prefix + "behavior object. Don't allow the parent to adopt SheetPanelBehavior.",
                      }));
  panel->removePanelFromParent(false);  // breaks the cycle
  // Replaces the parent as behavior too, so the panel no longer holds it.
  panel->setBehavior(std::make_shared<SheetPanelDefaultBehavior>());
}

TEST_F(SheetPanelControllerTest, TheAccessibilityEscapeRemovesThePanelHoweverItWasShown) {
  EXPECT_FALSE(panel->accessibilityPerformEscape()) << "removal interaction is off";

  // With removal interaction on, escape returns true and removes the panel by the same animated
  // path, whether it was put into a window or added as a child.
  panel->setRemovalInteractionEnabled(true);
  putIntoWindow();
  panel->show(false);
  calls().clear();
  EXPECT_TRUE(panel->accessibilityPerformEscape());
  settle();
  EXPECT_EQ(removals(), (Calls{"willRemove", "didChangeState hidden", "didRemove"})) << "put into a window";
  EXPECT_EQ(panel->view()->superview(), nullptr);

  panel->addPanelToParent(root, -1, false);
  calls().clear();
  EXPECT_TRUE(panel->accessibilityPerformEscape());
  settle();
  EXPECT_EQ(removals(), (Calls{"willRemove", "didChangeState hidden", "didRemove"})) << "a child";
  EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(SheetPanelControllerTest, TheDelegatesLayoutIsTakenAtSetUpWhenSetAndWhenInvalidated) {
  recorder->layout = topLayout();
  // A controller made with a delegate asks it for a layout during setup, so its surface already
  // sits at the top position.
  const auto made = platform::make<SheetPanelController>(recorder);
  EXPECT_EQ(made->layout(), recorder->layout);
  EXPECT_EQ(made->surfaceView()->position(), SheetPanelPosition::top);

  // Without a delegate the default bottom layout stays until setDelegate brings in the recorder's.
  const auto plain = platform::make<SheetPanelController>();
  EXPECT_EQ(plain->layout()->position(), SheetPanelPosition::bottom);
  plain->setDelegate(recorder);
  EXPECT_EQ(plain->layout(), recorder->layout);

  const auto later = topLayout();
  recorder->layout = later;
  // invalidateLayout asks the delegate again and installs whatever it returns now.
  panel->invalidateLayout();
  EXPECT_EQ(panel->layout(), later);
}

TEST_F(SheetPanelControllerTest, ATrackedScrollViewGetsThePanelsInsetOnlyWhenThePanelAdjustsIt) {
  // Always: the panel turns the scroll view's own adjustment to never and writes a bottom inset of
  // 34, the phone's bottom safe area. Never: the scroll view keeps automatic adjustment and its
  // own inset of 7.
  const struct {
    const char* name;
    SheetPanelContentInsetAdjustmentBehavior adjustment;
    platform::UIScrollViewContentInsetAdjustmentBehavior scrollAdjustment;
    platform::CGFloat bottomInset;
  } cases[] = {
      {"always", SheetPanelContentInsetAdjustmentBehavior::always,
       platform::UIScrollViewContentInsetAdjustmentBehavior::never, 34},
      {"never", SheetPanelContentInsetAdjustmentBehavior::never,
       platform::UIScrollViewContentInsetAdjustmentBehavior::automatic, 7},
  };
  for (const auto& row : cases) {
    // A fresh panel per row, so the previous row's adjustment setting and tracked scroll view do
    // not carry over.
    panel = platform::make<SheetPanelController>(recorder);
    panel->setContentInsetAdjustmentBehavior(row.adjustment);
    const auto scrollView = platform::make<platform::UIScrollView>();
    scrollView->setContentInset({0, 0, 7, 0});
    panel->trackScrollView(scrollView);
    putIntoWindow();
    panel->show(false);
    window->layoutIfNeeded();
    EXPECT_EQ(panel->trackingScrollView(), scrollView) << row.name;
    EXPECT_EQ(scrollView->contentInsetAdjustmentBehavior(), row.scrollAdjustment) << row.name;
    EXPECT_EQ(scrollView->contentInset().bottom, row.bottomInset) << row.name;
    // Takes this row's view out of the window before the next row adds its own.
    panel->view()->removeFromSuperview();
  }
}

TEST_F(SheetPanelControllerTest, ASafeAreaChangeWhileShownReachesTheTrackedScrollView) {
  const auto scrollView = platform::make<platform::UIScrollView>();
  panel->trackScrollView(scrollView);
  putIntoWindow();
  panel->show(false);
  window->layoutIfNeeded();

  // Raising the bottom safe area to 50 while shown carries 50 into the tracked scroll view's
  // bottom inset on the next layout pass.
  window->setSafeAreaInsets({20, 0, 50, 0});
  window->layoutIfNeeded();
  EXPECT_EQ(scrollView->contentInset().bottom, 50);

  // Once the view is to disappear the panel stops following.
  panel->viewWillDisappear(false);
  window->setSafeAreaInsets({20, 0, 10, 0});
  window->layoutIfNeeded();
  EXPECT_EQ(scrollView->contentInset().bottom, 50);
}

// A layout that anchors no state: a panel would have nowhere to rest.
class AnchorlessLayout : public SheetPanelLayout {
public:
  SheetPanelPosition position() const override { return SheetPanelPosition::bottom; }
  std::shared_ptr<SheetPanelState> initialState() const override { return State::Half(); }
  // An empty anchor map is what the controller stops on as fatal.
  SheetPanelAnchors anchors() const override { return {}; }
};

TEST_F(SheetPanelControllerTest, ALayoutWithoutAnchorsStopsWhenInstalledInEitherContentMode) {
  const struct {
    const char* name;
    SheetPanelContentMode mode;
    bool fromTheDelegate;
  } cases[] = {
      {"static, set", SheetPanelContentMode::staticMode, false},
      {"fit to bounds, set", SheetPanelContentMode::fitToBounds, false},
      {"static, the delegate's", SheetPanelContentMode::staticMode, true},
      {"fit to bounds, the delegate's", SheetPanelContentMode::fitToBounds, true},
  };
  for (const auto& row : cases) {
    // Cleared before the panel is made, so setup does not pick up an earlier row's anchorless
    // layout and the fatal error can only come from the call under test.
    recorder->layout = nullptr;
    panel = platform::make<SheetPanelController>(recorder);
    panel->setContentMode(row.mode);
    putIntoWindow();
    const auto anchorless = std::make_shared<AnchorlessLayout>();
    if (row.fromTheDelegate) {
      recorder->layout = anchorless;
    }
    // Runs the closure and returns the fatal message it raised, for comparison below.
    const auto message = testing::fatalMessageOf([&] {
      if (row.fromTheDelegate) {
        panel->invalidateLayout();
      } else {
        panel->setLayout(anchorless);
      }
    });
    EXPECT_EQ(message, "SheetPanelLayout has no anchors: a layout must anchor at least one state") << row.name;
    panel->view()->removeFromSuperview();
  }
}

TEST_F(SheetPanelControllerTest, TrackingNoScrollViewIsRefusedWithAWarningAndKeepsTheTrackedOne) {
  testing::OSLogCapture capture;
  // Refused even when nothing is tracked, so the tracked view stays null.
  panel->trackScrollView(nullptr);
  EXPECT_EQ(panel->trackingScrollView(), nullptr);

  const auto scrollView = platform::make<platform::UIScrollView>();
  panel->trackScrollView(scrollView);
  // A null after a real scroll view warns again and keeps the earlier one, giving two identical
  // warnings in all.
  panel->trackScrollView(nullptr);
  EXPECT_EQ(panel->trackingScrollView(), scrollView);
  std::vector<std::string> messages;
  for (const auto& entry : capture.entries()) {
    messages.push_back(entry.message);
  }
  const std::string warning =
      "Warning: trackScrollView needs a scroll view; to stop tracking one, use untrackScrollView";
  EXPECT_EQ(messages, (std::vector<std::string>{warning, warning}));
}

}  // namespace
}  // namespace morvik
