/*
 * Checks two view helpers: the largest content offset of a scroll view, and a controller's safe
 * area including its additional insets.
 */
#include "panel/layout/ViewExtensions.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {
namespace {

using platform::CGPoint;

TEST(ViewExtensionsTest, TheLargestContentOffsetCountsTheFarInsetsAndNeverGoesBelowZero) {
  const auto scrollView = platform::make<platform::UIScrollView>(platform::CGRect{0, 0, 300, 400});
  scrollView->setContentInsetAdjustmentBehavior(platform::UIScrollViewContentInsetAdjustmentBehavior::never);
  scrollView->setContentSize({200, 100});
  // Content smaller than the 300 by 400 bounds would give a negative limit, which is clamped to
  // zero.
  EXPECT_EQ(sp_contentOffsetMax(*scrollView), CGPoint::zero());
  scrollView->setContentSize({500, 1000});
  scrollView->setContentInset({10, 0, 30, 20});
  // Only the far insets count: x is 500 + 20 − 300 = 220 using the right inset, and y is 1000 + 30
  // − 400 = 630 using the bottom inset, with the top inset of 10 left out.
  EXPECT_EQ(sp_contentOffsetMax(*scrollView), (CGPoint{220, 630}));
}

TEST(ViewExtensionsTest, AControllersSafeAreaIsItsViews) {
  const auto window = platform::make<platform::UIWindow>(platform::CGRect{0, 0, 390, 800});
  window->setSafeAreaInsets({44, 0, 34, 0});
  const auto controller = platform::make<platform::UIViewController>();
  window->setRootViewController(controller);
  controller->setAdditionalSafeAreaInsets({0, 0, 10, 0});
  // The window's bottom inset of 34 plus the added 10 gives 44.
  EXPECT_EQ(sp_safeAreaInsets(*controller), (platform::UIEdgeInsets{44, 0, 44, 0}));
}

}  // namespace
}  // namespace morvik
