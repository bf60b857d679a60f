/*
 * Checks the rules of the view tree. Moving a view moves its layer with it, insertion indices
 * outside the list append, and reinserting a subview a parent already has reorders it. Moves that
 * would make a cycle are refused, every view tracks the root of its tree, and window move hooks
 * reach each view of a moved subtree once, in a fixed order. A view owned only by its parent
 * survives its own removal call. All views are recording views sharing one call log, so hook order
 * can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/RecordingView.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingView;

class UIViewHierarchyTest : public ::testing::Test {
protected:
  // Every view made here writes to the fixture's shared log.
  std::shared_ptr<RecordingView> view(const std::string& name) { return make<RecordingView>(name, log); }

  // The static cast assumes every subview is a recording view, so only parents filled with views
  // from view() may be passed here.
  static std::vector<std::string> subviewNames(const UIView& parent) {
    std::vector<std::string> names;
    for (const auto& subview : parent.subviews()) {
      names.push_back(std::static_pointer_cast<RecordingView>(subview)->name());
    }
    return names;
  }

  // The names of the subviews whose layers are sublayers, in layer order.
  static std::vector<std::string> layerOrder(const UIView& parent) {
    std::vector<std::string> names;
    // Walking sublayers in order and keeping only those owned by a subview skips layers that
    // belong to no subview, such as the decoration in the index test.
    for (const auto& sublayer : parent.layer()->sublayers()) {
      for (const auto& subview : parent.subviews()) {
        if (subview->layer() == sublayer) {
          names.push_back(std::static_pointer_cast<RecordingView>(subview)->name());
        }
      }
    }
    return names;
  }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

TEST_F(UIViewHierarchyTest, AddingReparentsTheViewAndItsLayer) {
  const auto first = view("first");
  const auto second = view("second");
  const auto child = view("child");
  first->addSubview(child);
  // Adding to second without removing from first must still detach child from first, in both the
  // view list and the layer list.
  second->addSubview(child);
  EXPECT_TRUE(first->subviews().empty());
  EXPECT_TRUE(first->layer()->sublayers().empty());
  EXPECT_EQ(child->superview(), second);
  EXPECT_EQ(child->layer()->superlayer(), second->layer());

  child->removeFromSuperview();
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_EQ(child->layer()->superlayer(), nullptr);
  EXPECT_TRUE(second->subviews().empty());
}

TEST_F(UIViewHierarchyTest, InsertionIndicesAndLayerOrder) {
  // Indices past the end and negative indices all append: 99, −1 and −5 give the same order as 3.
  const struct {
    std::ptrdiff_t index;
    std::vector<std::string> order;
  } cases[] = {
      {0, {"new", "a", "b", "c"}},  {2, {"a", "b", "new", "c"}},  {3, {"a", "b", "c", "new"}},
      {99, {"a", "b", "c", "new"}}, {-1, {"a", "b", "c", "new"}}, {-5, {"a", "b", "c", "new"}},
  };
  for (const auto& row : cases) {
    const auto parent = view("parent");
    const auto decoration = make<CALayer>();  // a layer of the view's own stays below the subviews
    // The decoration goes in before any subview, and the last check in the loop requires it to
    // stay first in sublayers, so subview layers are placed among themselves and not by raw
    // sublayer index.
    parent->layer()->addSublayer(decoration);
    for (const char* name : {"a", "b", "c"}) {
      parent->addSubview(view(name));
    }
    parent->insertSubview(view("new"), row.index);
    EXPECT_EQ(subviewNames(*parent), row.order) << row.index;
    EXPECT_EQ(layerOrder(*parent), row.order) << row.index;
    EXPECT_EQ(parent->layer()->sublayers().front(), decoration) << row.index;
  }
}

TEST_F(UIViewHierarchyTest, MovingAViewItsParentAlreadyHas) {
  const auto parent = view("parent");
  for (const char* name : {"a", "b", "c"}) {
    parent->addSubview(view(name));
  }
  // Moving c from index 2 to 0 takes it out and reinserts it, giving c, a, b; addSubview of an
  // existing child moves it to the end, and index 99 also puts it last.
  parent->insertSubview(parent->subviews()[2], 0);
  EXPECT_EQ(subviewNames(*parent), (std::vector<std::string>{"c", "a", "b"}));
  parent->addSubview(parent->subviews()[0]);
  EXPECT_EQ(subviewNames(*parent), (std::vector<std::string>{"a", "b", "c"}));
  parent->insertSubview(parent->subviews()[0], 99);
  EXPECT_EQ(subviewNames(*parent), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(layerOrder(*parent), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(UIViewHierarchyTest, AddingAViewIntoItselfOrItsSubtreeIsRefused) {
  const auto parent = view("parent");
  const auto child = view("child");
  const auto grandchild = view("grandchild");
  parent->addSubview(child);
  child->addSubview(grandchild);
  // These three calls would each make a cycle, putting parent under its own descendants or child
  // under itself; all are ignored, and the tree stays as it was.
  child->addSubview(parent);
  grandchild->insertSubview(parent, 0);
  child->addSubview(child);
  EXPECT_EQ(parent->superview(), nullptr);
  EXPECT_EQ(subviewNames(*child), (std::vector<std::string>{"grandchild"}));
  EXPECT_TRUE(grandchild->subviews().empty());
  EXPECT_EQ(child->superview(), parent);
}

TEST_F(UIViewHierarchyTest, EveryViewKnowsTheRootOfItsTreeAsSubtreesMove) {
  const auto top = view("top");
  const auto middle = view("middle");
  const auto bottom = view("bottom");
  top->addSubview(middle);
  middle->addSubview(bottom);
  // rootView returns a reference; a view with no superview is its own root.
  EXPECT_EQ(&top->rootView(), top.get());
  EXPECT_EQ(&bottom->rootView(), top.get());

  const auto other = view("other");
  other->addSubview(middle);
  EXPECT_EQ(&middle->rootView(), other.get());
  EXPECT_EQ(&bottom->rootView(), other.get());

  middle->removeFromSuperview();
  EXPECT_EQ(&middle->rootView(), middle.get());
  EXPECT_EQ(&bottom->rootView(), middle.get());

  // A root that goes away leaves the views still held with the highest of them as root.
  auto holder = view("holder");
  holder->addSubview(middle);
  ASSERT_EQ(&bottom->rootView(), holder.get());
  // Dropping the last outside reference destroys holder; middle loses its superview, becomes root
  // of what remains, and can be added elsewhere afterwards.
  holder.reset();
  EXPECT_EQ(middle->superview(), nullptr);
  EXPECT_EQ(&bottom->rootView(), middle.get());
  other->addSubview(middle);
  EXPECT_EQ(&bottom->rootView(), other.get());
}

TEST_F(UIViewHierarchyTest, WindowHooksReachEachViewOfTheMovedSubtreeOnce) {
  const auto window = make<UIWindow>();
  const auto holder = view("holder");
  window->addSubview(holder);
  const auto parent = view("parent");
  parent->addSubview(view("left"));
  parent->addSubview(view("right"));
  log->clear();

  holder->addSubview(parent);
  // The superview hooks run only on the moved view and wrap everything else; the window will-hooks
  // then reach the whole subtree parent first, followed by the did-hooks in the same order, each
  // view once.
  EXPECT_EQ(*log, (CallLog{"parent.willMoveToSuperview(view)", "parent.willMoveToWindow(window)",
                           "left.willMoveToWindow(window)", "right.willMoveToWindow(window)", "parent.didMoveToWindow",
                           "left.didMoveToWindow", "right.didMoveToWindow", "parent.didMoveToSuperview"}));
  EXPECT_EQ(parent->subviews()[1]->window(), window);

  log->clear();
  window->addSubview(parent);  // same window: no window hooks
  EXPECT_EQ(*log, (CallLog{"parent.willMoveToSuperview(view)", "parent.didMoveToSuperview"}));

  log->clear();
  // Removal reports nil for both superview and window, in the same order as adding.
  parent->removeFromSuperview();
  EXPECT_EQ(*log, (CallLog{"parent.willMoveToSuperview(nil)", "parent.willMoveToWindow(nil)",
                           "left.willMoveToWindow(nil)", "right.willMoveToWindow(nil)", "parent.didMoveToWindow",
                           "left.didMoveToWindow", "right.didMoveToWindow", "parent.didMoveToSuperview"}));
  EXPECT_EQ(parent->subviews()[0]->window(), nullptr);
}

TEST_F(UIViewHierarchyTest, AViewDroppedByItsParentDuringRemovalSurvivesTheCall) {
  const auto parent = view("parent");
  std::weak_ptr<UIView> watched;
  {
    const auto child = view("child");
    watched = child;
    parent->addSubview(child);
  }
  // The temporary from lock() keeps child alive for the call; once it returns the parent has let
  // go and nothing else holds it, so the weak pointer expires.
  watched.lock()->removeFromSuperview();
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(parent->subviews().empty());
}

}  // namespace
}  // namespace platform
