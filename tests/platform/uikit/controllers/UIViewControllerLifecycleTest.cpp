/*
 * Tests a view controller's lifecycle calls as entries in a shared log: the view loading lazily,
 * appearing and disappearing as a window's root, when its view is put in a window by hand, through
 * parent containment, when it moves between parents, and through explicit begin and end appearance
 * calls. Each RecordingViewController logs entries of the form "name.call(argument)". `take`
 * drains the log, so every expectation covers just the steps between two takes, and calls that
 * must produce nothing are checked against an empty result.
 */
#include <gtest/gtest.h>

#include "platform/foundation/bundle/Bundle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/RecordingViewController.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingViewController;

class UIViewControllerLifecycleTest : public morvik::testing::MainLoopTest {
protected:
  std::shared_ptr<RecordingViewController> controller(const std::string& name) {
    return make<RecordingViewController>(name, log);
  }
  // The log since the last call, emptied.
  CallLog take() { return std::exchange(*log, {}); }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();
};

// The view is created by the first view() call only, with loadView then viewDidLoad, and later
// calls return that same view.
TEST_F(UIViewControllerLifecycleTest, TheViewLoadsOnFirstAccessOnlyAndANibNameLoadsNothing) {
  const auto plain = controller("plain");
  EXPECT_FALSE(plain->isViewLoaded());
  EXPECT_EQ(plain->viewIfLoaded(), nullptr);
  EXPECT_TRUE(log->empty());

  const auto& view = plain->view();
  EXPECT_TRUE(plain->isViewLoaded());
  EXPECT_EQ(plain->view(), view);
  EXPECT_EQ(take(), (CallLog{"plain.loadView", "plain.viewDidLoad"}));
  EXPECT_EQ(view->viewController(), plain);

  // No nib named "Missing" is loaded; the controller keeps the name and still gets a plain view.
  const auto fromNib = make<UIViewController>("Missing", Bundle::main());
  EXPECT_EQ(fromNib->nibName(), "Missing");
  EXPECT_EQ(fromNib->view()->bounds(), UIScreen::main()->bounds()) << "the plain screen-sized view, no nib";
}

TEST_F(UIViewControllerLifecycleTest, AWindowsRootControllerAppearsWithItsViewAndDisappearsWhenReplaced) {
  const auto first = controller("first");
  window->setRootViewController(first);
  EXPECT_EQ(take(), (CallLog{"first.loadView", "first.viewDidLoad", "first.viewWillAppear(still)",
                             "first.viewDidAppear(still)"}));

  const auto second = controller("second");
  window->setRootViewController(second);
  // The old root disappears completely before the new root is even loaded.
  EXPECT_EQ(take(), (CallLog{"first.viewWillDisappear(still)", "first.viewDidDisappear(still)", "second.loadView",
                             "second.viewDidLoad", "second.viewWillAppear(still)", "second.viewDidAppear(still)"}));
}

TEST_F(UIViewControllerLifecycleTest, ARootViewPutIntoAWindowByHandAppearsOnceAndDisappearsWhenRemoved) {
  const auto panel = controller("panel");
  panel->loadViewIfNeeded();
  // Drops the load entries so that only the appearance calls are checked below.
  take();

  window->addSubview(panel->view());
  window->addSubview(panel->view());  // again, on top: still in the same window
  EXPECT_EQ(take(), (CallLog{"panel.viewWillAppear(still)", "panel.viewDidAppear(still)"}));

  panel->view()->removeFromSuperview();
  EXPECT_EQ(take(), (CallLog{"panel.viewWillDisappear(still)", "panel.viewDidDisappear(still)"}));
  // A second removal, with no superview left, logs nothing.
  panel->view()->removeFromSuperview();
  EXPECT_TRUE(take().empty());

  window->addSubview(panel->view());
  EXPECT_EQ(take(), (CallLog{"panel.viewWillAppear(still)", "panel.viewDidAppear(still)"}));
}

TEST_F(UIViewControllerLifecycleTest, AppearanceFollowsContainmentNotViewNestingAlone) {
  const auto parent = controller("parent");
  const auto child = controller("child");
  const auto stranger = controller("stranger");
  parent->addChild(child);
  parent->view()->addSubview(child->view());
  child->didMoveToParent(parent);
  // The stranger's view is nested in the parent's view but stranger was never added as a child, so
  // it gets no appearance calls at all.
  parent->view()->addSubview(stranger->view());  // nested without containment
  take();

  window->setRootViewController(parent);
  // The calls interleave: both will-appear calls come first, parent then child, and only then both
  // did-appear calls.
  EXPECT_EQ(take(), (CallLog{"parent.viewWillAppear(still)", "child.viewWillAppear(still)",
                             "parent.viewDidAppear(still)", "child.viewDidAppear(still)"}));

  window->setRootViewController(nullptr);
  // Removing the root gives the same interleaving for disappearing.
  EXPECT_EQ(take(), (CallLog{"parent.viewWillDisappear(still)", "child.viewWillDisappear(still)",
                             "parent.viewDidDisappear(still)", "child.viewDidDisappear(still)"}));
}

TEST_F(UIViewControllerLifecycleTest, AChildShownInAnOnScreenParentAppearsAndDisappearsWhenTakenOut) {
  const auto parent = controller("parent");
  window->setRootViewController(parent);
  const auto child = controller("child");
  child->loadViewIfNeeded();
  take();

  parent->addChild(child);
  parent->view()->addSubview(child->view());
  child->didMoveToParent(parent);
  // addChild itself logs willMoveToParent; the child appears when its view enters the on-screen
  // parent's view, before the explicit didMoveToParent.
  EXPECT_EQ(take(), (CallLog{"child.willMoveToParent(parent)", "child.viewWillAppear(still)",
                             "child.viewDidAppear(still)", "child.didMoveToParent(parent)"}));

  // The removal order mirrors the addition: willMove(nil) first, then the view leaves the window,
  // and removeFromParent logs didMove(nil).
  child->willMoveToParent(nullptr);
  child->view()->removeFromSuperview();
  child->removeFromParent();
  EXPECT_EQ(take(), (CallLog{"child.willMoveToParent(nil)", "child.viewWillDisappear(still)",
                             "child.viewDidDisappear(still)", "child.didMoveToParent(nil)"}));
  EXPECT_TRUE(parent->children().empty());
  EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(UIViewControllerLifecycleTest, AChildMovesFromOneParentToAnotherAndParentsHoldTheirChildren) {
  const auto first = controller("first");
  const auto second = controller("second");
  std::weak_ptr<UIViewController> weakChild;
  {
    const auto child = controller("child");
    weakChild = child;
    first->addChild(child);
    // Adding a child again to the same parent logs nothing.
    first->addChild(child);  // already there: nothing
    // Adding the child to another parent first detaches it from the old one, which logs
    // didMove(nil); there is no didMove(second) because nothing here calls it.
    second->addChild(child);
  }
  EXPECT_EQ(take(),
            (CallLog{"child.willMoveToParent(first)", "child.didMoveToParent(nil)", "child.willMoveToParent(second)"}));
  // The local pointer is out of scope by now, so only the parent can be keeping the child alive.
  ASSERT_FALSE(weakChild.expired()) << "the parent holds its child";
  EXPECT_TRUE(first->children().empty());
  EXPECT_EQ(second->children(), (std::vector<std::shared_ptr<UIViewController>>{weakChild.lock()}));
  EXPECT_EQ(weakChild.lock()->parent(), second);
}

TEST_F(UIViewControllerLifecycleTest, ExplicitAppearanceCallsThatDoNotFitTheStateAreDropped) {
  const auto shown = controller("shown");
  // Neither call fits the state (nothing began, and a controller that isn't shown can't
  // disappear), so both are dropped without loading the view.
  shown->endAppearanceTransition();               // nothing began
  shown->beginAppearanceTransition(false, true);  // not shown
  EXPECT_TRUE(take().empty());

  shown->beginAppearanceTransition(true, true);
  shown->beginAppearanceTransition(true, true);
  // The second begin and the second end are duplicates and are dropped; the first begin is also
  // what loads the view.
  shown->endAppearanceTransition();
  shown->endAppearanceTransition();
  EXPECT_EQ(take(), (CallLog{"shown.loadView", "shown.viewDidLoad", "shown.viewWillAppear(animated)",
                             "shown.viewDidAppear(animated)"}));

  // Turned back while disappearing: appears again without having disappeared.
  shown->beginAppearanceTransition(false, true);
  // The reversal logs viewWillAppear straight after viewWillDisappear, with no viewDidDisappear in
  // between.
  shown->beginAppearanceTransition(true, true);
  shown->endAppearanceTransition();
  EXPECT_EQ(take(), (CallLog{"shown.viewWillDisappear(animated)", "shown.viewWillAppear(animated)",
                             "shown.viewDidAppear(animated)"}));
}

TEST_F(UIViewControllerLifecycleTest, ChildStatusQueriesAnswerNilAndEscapeDoesNothing) {
  const auto plain = make<UIViewController>();
  // A plain controller names no child for any of these queries, and accessibilityPerformEscape
  // reports that it handled nothing.
  EXPECT_EQ(plain->childViewControllerForStatusBarStyle(), nullptr);
  EXPECT_EQ(plain->childViewControllerForStatusBarHidden(), nullptr);
  EXPECT_EQ(plain->childViewControllerForHomeIndicatorAutoHidden(), nullptr);
  EXPECT_EQ(plain->childViewControllerForScreenEdgesDeferringSystemGestures(), nullptr);
  EXPECT_FALSE(plain->accessibilityPerformEscape());
}

}  // namespace
}  // namespace platform
