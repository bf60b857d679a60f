#include "skeleton/SkeletonVisibility.h"

#include <gtest/gtest.h>

#include "skeleton/SkeletonViewProperties.h"
#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::make;
using platform::UIView;

using SkeletonVisibilityTest = testing::SkeletonTest;

// The view need not take part in the skeleton otherwise: a root that is not
// skeletonable, and so never active, steps aside all the same.
TEST_F(SkeletonVisibilityTest, AViewTheSkeletonHidIsShownAgain) {
  const auto view = make<UIView>();
  SkeletonViewProperties::setIsHiddenWhenSkeletonIsActive(*view, true);

  SkeletonVisibility::hideForSkeleton(*view);
  EXPECT_TRUE(view->isHidden());
  SkeletonVisibility::hideForSkeleton(*view);
  SkeletonVisibility::showAfterSkeleton(*view);

  EXPECT_FALSE(view->isHidden());
  EXPECT_EQ(SkeletonViewProperties::skeletonStatus(*view), SkeletonStatus::off);
}

TEST_F(SkeletonVisibilityTest, ViewsTheSkeletonDidNotHideStayAsTheyAre) {
  const auto unmarked = make<UIView>();
  const auto hiddenByTheHost = make<UIView>();
  hiddenByTheHost->setHidden(true);
  SkeletonViewProperties::setIsHiddenWhenSkeletonIsActive(*hiddenByTheHost, true);

  SkeletonVisibility::hideForSkeleton(*unmarked);
  SkeletonVisibility::hideForSkeleton(*hiddenByTheHost);
  SkeletonVisibility::showAfterSkeleton(*unmarked);
  SkeletonVisibility::showAfterSkeleton(*hiddenByTheHost);

  EXPECT_FALSE(unmarked->isHidden());
  EXPECT_TRUE(hiddenByTheHost->isHidden());
}

}  // namespace
}  // namespace morvik
