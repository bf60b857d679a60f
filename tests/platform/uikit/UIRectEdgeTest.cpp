/*
 * Checks that UIRectEdge is a bit set: the four edges together make all, bottom is bit value 4,
 * and contains holds only when every bit of its argument is present, so it fails for top with
 * right and holds for none.
 */
#include "platform/uikit/UIRectEdge.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UIRectEdgeTest, EdgesAreThePlatformsBitsAndCombine) {
  EXPECT_EQ((UIRectEdge::top() | UIRectEdge::left() | UIRectEdge::bottom() | UIRectEdge::right()), UIRectEdge::all());
  EXPECT_EQ(UIRectEdge::bottom().rawValue, 4u);
  const UIRectEdge vertical = UIRectEdge::top() | UIRectEdge::bottom();
  EXPECT_TRUE(vertical.contains(UIRectEdge::bottom()));
  EXPECT_FALSE(vertical.contains(UIRectEdge::left()));
  EXPECT_FALSE(vertical.contains(UIRectEdge::top() | UIRectEdge::right()));
  EXPECT_TRUE(vertical.contains(UIRectEdge::none()));
}

}  // namespace
}  // namespace platform
