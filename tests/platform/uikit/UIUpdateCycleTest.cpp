/*
 * Checks when the main-loop update cycle applies deferred work. Layout and trait changes requested
 * inside a dispatched turn are applied only after that turn ends. Layout requested from another
 * thread does nothing. A view that removes itself while its trait change is being delivered is
 * released without breaking the delivery. The fixture puts one recording view into a window and
 * drains the loop, so each test starts with an empty log.
 */
#include "platform/uikit/UIUpdateCycle.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/UIViewHooks.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/RecordingView.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingView;

class UIUpdateCycleTest : public morvik::testing::MainLoopTest {
protected:
  // Running ready work here lets the commits caused by adding the view happen now, so the clear
  // that follows leaves only what each test itself causes.
  UIUpdateCycleTest() {
    window->addSubview(view);
    clock.runReady();
    log->clear();
  }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 100, 100});
  std::shared_ptr<RecordingView> view = make<RecordingView>("view", log, CGRect{0, 0, 50, 50});
};

TEST_F(UIUpdateCycleTest, LayoutAndTraitChangesMadeDuringATurnAreCommittedAfterIt) {
  CallLog seenInsideTheTurn;
  DispatchQueue::main()->async([&] {
    view->setNeedsLayout();
    view->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
    seenInsideTheTurn = *log;
  });
  clock.runReady();
  // The copy taken inside the block is empty because nothing is delivered until the turn returns;
  // afterwards the trait callback comes before layout.
  EXPECT_TRUE(seenInsideTheTurn.empty());
  EXPECT_EQ(*log, (CallLog{"view.traitCollectionDidChange", "view.layoutSubviews"}));
}

TEST_F(UIUpdateCycleTest, LayoutCalledOffTheMainThreadRunsNothing) {
  int hookRuns = 0;
  const UIViewHookToken token = UIViewHooks::addPostLayoutHook([&](UIView&) { ++hookRuns; });
  // Joining at once keeps the checks deterministic: from the second thread neither layoutSubviews
  // nor the hook may run, while the same call on the test thread runs each once.
  std::thread([&] { view->runLayoutSubviews(); }).join();
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(hookRuns, 0);

  view->runLayoutSubviews();
  EXPECT_EQ(*log, (CallLog{"view.layoutSubviews"}));
  EXPECT_EQ(hookRuns, 1);
  UIViewHooks::remove(token);
}

TEST_F(UIUpdateCycleTest, AViewDestroyedByItsOwnTraitChangeSurvivesTheDelivery) {
  class SelfRemovingView : public UIView {
  public:
    void traitCollectionDidChange(const std::optional<UITraitCollection>&) override { removeFromSuperview(); }
  };
  std::weak_ptr<UIView> watched;
  {
    // The only strong reference lives in this scope, so afterwards the window alone owns the view,
    // and removing itself during traitCollectionDidChange drops its last owner mid-delivery.
    const auto leaving = make<SelfRemovingView>();
    watched = leaving;
    window->addSubview(leaving);
  }
  clock.runReady();
  EXPECT_TRUE(watched.expired());
  // Only the fixture's own view is left in the window.
  EXPECT_EQ(window->subviews().size(), 1U);
}

}  // namespace
}  // namespace platform
