/*
 * Tests safe-area insets: each view gets the window's insets, 47 top and 34 bottom on the 390 ×
 * 844 phone, clipped to its own frame, plus any a controller adds. Moved frames catch up at the
 * next layout pass, and observers and safeAreaInsetsDidChange hear real changes only. The fixture
 * installs the screen profile, a shared call log and a full-screen window; placed adds a recording
 * view to a parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/RecordingView.h"
#include "tests/support/ScopedScreen.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingView;
using morvik::testing::ScopedScreen;

// Shows an optional inset as top/bottom, or "-" when absent, as for the old value of an initial
// notification.
std::string describe(const std::optional<UIEdgeInsets>& insets) {
  if (!insets) {
    return "-";
  }
  return std::to_string(static_cast<int>(insets->top)) + "/" + std::to_string(static_cast<int>(insets->bottom));
}

class UISafeAreaTest : public ::testing::Test {
protected:
  // Every placed view logs to the fixture's log under the name "view".
  std::shared_ptr<RecordingView> placed(const CGRect& frame, UIView& parent) {
    auto view = make<RecordingView>("view", log, frame);
    parent.addSubview(view);
    return view;
  }

  ScopedScreen screen{UIDeviceProfile::phone390x844()};
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();  // full screen: 47 top, 34 bottom
};

TEST_F(UISafeAreaTest, EachViewGetsTheWindowsInsetsClippedToItself) {
  const struct {
    const char* name;
    CGRect frame;
    UIEdgeInsets insets;
  } cases[] = {
      {"straddles the top band", {0, 20, 390, 100}, {27, 0, 0, 0}},
      {"inside the safe area", {0, 100, 390, 100}, {0, 0, 0, 0}},
      {"wholly in the top band", {0, 0, 390, 30}, {30, 0, 0, 0}},
      {"straddles the bottom band", {0, 800, 390, 44}, {0, 0, 34, 0}},
      {"the whole window", {0, 0, 390, 844}, {47, 0, 34, 0}},
  };
  EXPECT_EQ(window->safeAreaInsets(), (UIEdgeInsets{47, 0, 34, 0}));
  // The top band is y 0…47, the bottom band y 810…844: a view from y 20 gets 47 − 20 = 27, one
  // only 30 high gets its whole height, and one from 800 to 844 gets 34.
  for (const auto& row : cases) {
    EXPECT_EQ(placed(row.frame, *window)->safeAreaInsets(), row.insets) << row.name;
  }
}

TEST_F(UISafeAreaTest, NestedViewsAndControllersAddTheirShare) {
  const auto straddler = placed({0, 20, 390, 100}, *window);
  const auto nested = placed({10, 10, 50, 50}, *straddler);  // window y 30…80
  // At window y 30 the nested view gets 47 − 30 = 17.
  EXPECT_EQ(nested->safeAreaInsets(), (UIEdgeInsets{17, 0, 0, 0}));

  const auto controller = make<UIViewController>();
  controller->setAdditionalSafeAreaInsets({10, 0, 0, 0});
  window->setRootViewController(controller);
  // The controller's 10 adds to the window's 47: 57.
  EXPECT_EQ(controller->view()->safeAreaInsets(), (UIEdgeInsets{57, 0, 34, 0}));
  const auto content = placed({0, 0, 390, 100}, *controller->view());
  EXPECT_EQ(content->safeAreaInsets(), (UIEdgeInsets{57, 0, 0, 0}));
  // The guide's frame is the bounds minus the insets: y 57, height 100 − 57 = 43, in the view's
  // own coordinates.
  EXPECT_EQ(content->safeAreaLayoutGuide()->layoutFrame(), (CGRect{0, 57, 390, 43}));
  EXPECT_EQ(content->safeAreaLayoutGuide()->owningView(), content);
}

TEST_F(UISafeAreaTest, FramesMovedLaterAreCaughtUpByTheNextLayoutPass) {
  const auto view = placed({0, 100, 390, 100}, *window);
  view->setFrame({0, 40, 390, 100});
  // setFrame alone keeps the old value; layoutIfNeeded recomputes it as 47 − 40 = 7.
  EXPECT_EQ(view->safeAreaInsets().top, 0);  // as on the platform, until layout runs
  window->layoutIfNeeded();
  EXPECT_EQ(view->safeAreaInsets().top, 7);
  // A view in no window has zero insets.
  EXPECT_EQ(make<UIView>(CGRect{0, 0, 10, 10})->safeAreaInsets(), UIEdgeInsets::zero());
}

TEST_F(UISafeAreaTest, ObserversSeeTheInitialValueThenEachChange) {
  const auto view = placed({0, 20, 390, 700}, *window);
  std::vector<std::string> seen;
  const auto token = view->observeSafeAreaInsets(
      NSKeyValueObservingOptions::initial | NSKeyValueObservingOptions::oldValue | NSKeyValueObservingOptions::newValue,
      [&](const NSKeyValueObservedChange<UIEdgeInsets>& change) {
        seen.push_back(describe(change.oldValue) + ">" + describe(change.newValue));
      });
  // Clears the calls made while placing the view, so only the changes below are logged.
  log->clear();
  // The view spans y 20…720: top 20 gives 0, the repeat gives no notice at all, and 60/34 gives 60
  // − 20 = 40 top and 0 bottom, as the view ends above 810.
  window->setSafeAreaInsets({20, 0, 0, 0});
  window->setSafeAreaInsets({20, 0, 0, 0});
  window->setSafeAreaInsets({60, 0, 34, 0});
  EXPECT_EQ(seen, (std::vector<std::string>{"->27/0", "27/0>0/0", "0/0>40/0"}));
  EXPECT_EQ(*log, (CallLog{"view.safeAreaInsetsDidChange", "view.safeAreaInsetsDidChange"}));

  // Leaving the window drops the insets to zero, and observers hear it.
  view->removeFromSuperview();
  EXPECT_EQ(seen.back(), "40/0>0/0");
}

}  // namespace
}  // namespace platform
