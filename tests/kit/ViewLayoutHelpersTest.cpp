/*
 * Checks the view layout helpers. pinToSuperviewEdges binds a view to its superview's edges with
 * constraints and does nothing for a view without one. addPinnedLayoutGuide adds a guide that
 * covers the view's bounds. applyShadow sets the shadow colour, offset, radius and opacity on the
 * view's layer.
 */
#include "kit/ViewLayoutHelpers.h"

#include <gtest/gtest.h>

#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

using platform::CGRect;

class ViewLayoutHelpersTest : public testing::MainLoopTest {};

TEST_F(ViewLayoutHelpersTest, PinningFollowsTheSuperviewAndLeavesAnOrphanAlone) {
  const auto orphan = platform::make<platform::UIView>(CGRect{5, 6, 7, 8});
  // Without a superview, pinning changes nothing: the autoresizing mask stays on and no
  // constraints are added.
  pinToSuperviewEdges(*orphan);
  EXPECT_TRUE(orphan->translatesAutoresizingMaskIntoConstraints());
  EXPECT_TRUE(orphan->constraints().empty());

  const auto parent = platform::make<platform::UIView>(CGRect{0, 0, 120, 80});
  parent->addSubview(orphan);
  pinToSuperviewEdges(*orphan);
  parent->layoutIfNeeded();
  EXPECT_FALSE(orphan->translatesAutoresizingMaskIntoConstraints());
  // The frame's original origin (5, 6) is replaced by the parent's bounds, 120 by 80.
  EXPECT_EQ(orphan->frame(), (CGRect{0, 0, 120, 80}));

  // The constraints keep following the parent after a resize: 60 by 30 gives the same frame.
  parent->setFrame({0, 0, 60, 30});
  parent->layoutIfNeeded();
  EXPECT_EQ(orphan->frame(), (CGRect{0, 0, 60, 30}));
}

TEST_F(ViewLayoutHelpersTest, APinnedLayoutGuideCoversTheView) {
  const auto view = platform::make<platform::UIView>(CGRect{10, 20, 90, 40});
  const auto guide = addPinnedLayoutGuide(*view);
  view->layoutIfNeeded();
  // The guide covers the bounds, not the frame, so the view's origin (10, 20) does not show.
  EXPECT_EQ(guide->layoutFrame(), (CGRect{0, 0, 90, 40}));
  EXPECT_EQ(view->layoutGuides().back(), guide);
}

TEST_F(ViewLayoutHelpersTest, TheShadowGoesOnTheLayer) {
  const auto view = platform::make<platform::UIView>();
  // Argument order is colour, offset, radius, then opacity.
  applyShadow(*view, platform::UIColor::black(), {0, 12}, 5, 0.24F);
  EXPECT_TRUE(platform::CGColorEqualToColor(view->layer()->shadowColor(), platform::UIColor::black()->cgColor()));
  EXPECT_EQ(view->layer()->shadowOffset(), (platform::CGSize{0, 12}));
  EXPECT_EQ(view->layer()->shadowRadius(), 5);
  EXPECT_EQ(view->layer()->shadowOpacity(), 0.24F);
}

}  // namespace
}  // namespace morvik
