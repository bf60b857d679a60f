/*
 * Checks layout passes. Only views marked as needing layout get layoutSubviews, parents before
 * children, and layoutIfNeeded on any view starts from its topmost marked ancestor. A size change
 * marks a view and a move does not. The update cycle's commit lays out windows, and post-layout
 * and post-trait hooks run after each callback while installed. The fixture lays out its tree once
 * and records hook tokens so the destructor removes them even when a test fails early, since hooks
 * are added through static calls and would outlive the test.
 */
#include <gtest/gtest.h>

#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewHooks.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/RecordingView.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingView;

// root ─┬─ left ─ leaf
//       └─ right
class UIViewLayoutTest : public ::testing::Test {
protected:
  UIViewLayoutTest() {
    root->addSubview(left);
    left->addSubview(leaf);
    root->addSubview(right);
    // The first layout clears the marks left by building the tree; clearing the log afterwards
    // leaves each test only its own calls.
    root->layoutIfNeeded();
    log->clear();
  }
  ~UIViewLayoutTest() override {
    for (const UIViewHookToken token : tokens) {
      UIViewHooks::remove(token);
    }
  }

  std::shared_ptr<RecordingView> view(const char* name) {
    return make<RecordingView>(name, log, CGRect{0, 0, 100, 100});
  }
  // Installs a post-layout hook that logs "hook(name)".
  UIViewHookToken installLoggingHook() {
    const UIViewHookToken token = UIViewHooks::addPostLayoutHook(
        [log = log](UIView& view) { log->push_back("hook(" + static_cast<RecordingView&>(view).name() + ")"); });
    // Kept so the destructor removes it when the test does not.
    tokens.push_back(token);
    return token;
  }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<RecordingView> root = view("root");
  std::shared_ptr<RecordingView> left = view("left");
  std::shared_ptr<RecordingView> leaf = view("leaf");
  std::shared_ptr<RecordingView> right = view("right");
  std::vector<UIViewHookToken> tokens;
};

TEST_F(UIViewLayoutTest, OnlyMarkedViewsAreLaidOutTopDown) {
  leaf->setNeedsLayout();
  right->setNeedsLayout();
  root->setNeedsLayout();
  root->layoutIfNeeded();
  // left is not marked and is skipped even though its child leaf runs; the order is the tree's,
  // from the top down.
  EXPECT_EQ(*log, (CallLog{"root.layoutSubviews", "leaf.layoutSubviews", "right.layoutSubviews"}));
  EXPECT_FALSE(leaf->needsLayout());

  log->clear();
  root->layoutIfNeeded();
  EXPECT_TRUE(log->empty());
}

TEST_F(UIViewLayoutTest, LayingOutAViewStartsAtItsTopmostMarkedAncestor) {
  root->setNeedsLayout();
  left->setNeedsLayout();
  // leaf itself is not marked, yet calling it lays out root and then left, its marked ancestors,
  // and leaf does not run.
  leaf->layoutIfNeeded();
  EXPECT_EQ(*log, (CallLog{"root.layoutSubviews", "left.layoutSubviews"}));
}

TEST_F(UIViewLayoutTest, ASizeChangeMarksTheViewAndAMoveDoesNot) {
  // The size stays 100×100 and only the position changes, so nothing is marked.
  left->setFrame({10, 10, 100, 100});
  left->setCenter({0, 0});
  root->layoutIfNeeded();
  EXPECT_TRUE(log->empty());
  // Width 100 → 50 is a size change, so left is marked.
  left->setBounds({0, 0, 50, 100});
  root->layoutIfNeeded();
  EXPECT_EQ(*log, (CallLog{"left.layoutSubviews"}));
}

TEST_F(UIViewLayoutTest, TheCommitLaysOutEveryWindow) {
  const auto window = make<UIWindow>(CGRect{0, 0, 100, 100});
  window->addSubview(root);
  UIUpdateCycle::commit();
  log->clear();
  right->setNeedsLayout();
  // A mark on a view inside a window makes the cycle report pending work; the commit lays the view
  // out and clears that report.
  EXPECT_TRUE(UIUpdateCycle::needsCommit());
  UIUpdateCycle::commit();
  EXPECT_EQ(*log, (CallLog{"right.layoutSubviews"}));
  EXPECT_FALSE(UIUpdateCycle::needsCommit());
}

TEST_F(UIViewLayoutTest, PostLayoutHooksFollowEveryLayoutSubviewsWhileInstalled) {
  const UIViewHookToken token = installLoggingHook();
  left->setNeedsLayout();
  leaf->setNeedsLayout();
  root->layoutIfNeeded();
  EXPECT_EQ(*log, (CallLog{"left.layoutSubviews", "hook(left)", "leaf.layoutSubviews", "hook(leaf)"}));

  EXPECT_TRUE(UIViewHooks::remove(token));
  // A token removes its hook once; the second removal returns false.
  EXPECT_FALSE(UIViewHooks::remove(token));
  log->clear();
  left->setNeedsLayout();
  root->layoutIfNeeded();
  EXPECT_EQ(*log, (CallLog{"left.layoutSubviews"}));
}

TEST_F(UIViewLayoutTest, AHookRemovedByAnEarlierHookDoesNotRunAgain) {
  UIViewHookToken second = 0;
  // The first hook captures second by reference, so it reads the token assigned after it was
  // added; it removes the logging hook before that hook runs for this layout.
  tokens.push_back(UIViewHooks::addPostLayoutHook([&](UIView&) { UIViewHooks::remove(second); }));
  second = installLoggingHook();
  left->runLayoutSubviews();
  EXPECT_EQ(*log, (CallLog{"left.layoutSubviews"}));
}

TEST_F(UIViewLayoutTest, PostTraitHooksFollowTraitCollectionDidChange) {
  tokens.push_back(
      UIViewHooks::addPostTraitChangeHook([log = log](UIView& view, const std::optional<UITraitCollection>& previous) {
        // The override on left reaches leaf too, so both get traitCollectionDidChange followed by
        // this hook, which prints the previous style as an integer.
        log->push_back("traitHook(" + static_cast<RecordingView&>(view).name() + ", " +
                       std::to_string(static_cast<int>(previous->userInterfaceStyle)) + ")");
      }));
  left->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
  UIUpdateCycle::commit();
  EXPECT_EQ(*log, (CallLog{"left.traitCollectionDidChange", "traitHook(left, 0)", "leaf.traitCollectionDidChange",
                           "traitHook(leaf, 0)"}));
}

TEST_F(UIViewLayoutTest, LayoutRunsWithTheViewsTraitsCurrent) {
  left->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
  UIUserInterfaceStyle seen = UIUserInterfaceStyle::unspecified;
  tokens.push_back(
      UIViewHooks::addPostLayoutHook([&](UIView&) { seen = UITraitCollection::current().userInterfaceStyle; }));
  left->runLayoutSubviews();
  EXPECT_EQ(seen, UIUserInterfaceStyle::dark);
}

TEST_F(UIViewLayoutTest, SizeToFitTakesTheFittingSize) {
  left->setFrame({10, 20, 30, 40});
  left->sizeToFit();
  EXPECT_EQ(left->frame(), (CGRect{10, 20, 30, 40}));  // the base fits its current size
}

}  // namespace
}  // namespace platform
