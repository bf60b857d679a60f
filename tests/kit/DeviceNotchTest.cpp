/*
 * Checks deviceHasNotch, which decides from the safe-area insets of a window. The key window of a
 * connected scene is used first. The application delegate's window is used only when there is no
 * key window, and with neither the answer is false. The device orientation chooses which insets
 * decide. The destructor puts the shared device back in portrait so later tests start from the
 * default orientation.
 */
#include "kit/DeviceNotch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/app/UIApplicationDelegate.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

using platform::UIDeviceOrientation;
using platform::UIEdgeInsets;

class DeviceNotchTest : public testing::MainLoopTest {
protected:
  ~DeviceNotchTest() override { platform::UIDevice::current()->setOrientation(UIDeviceOrientation::portrait); }

  testing::ApplicationDriver driver;
};

TEST_F(DeviceNotchTest, WithoutAWindowThereIsNoNotch) {
  EXPECT_FALSE(deviceHasNotch());
  const auto delegate = platform::make<platform::UIApplicationDelegate>();
  driver.application()->setDelegate(delegate);
  // A plain delegate that owns no window gives nothing to read.
  EXPECT_FALSE(deviceHasNotch()) << "a delegate without a window";
}

// A host whose application delegate keeps no window (the demo's) still has
// its notch seen, in its key window; the delegate's window tells only when
// there is no key window.
TEST_F(DeviceNotchTest, TheKeyWindowTellsFirstThenTheDelegatesWindow) {
  const auto keyWindow = driver.connectScene();
  // A top inset of 47 counts as a notch even before any delegate exists.
  keyWindow->setSafeAreaInsets({47, 0, 34, 0});
  EXPECT_TRUE(deviceHasNotch()) << "no delegate";

  const auto delegate = platform::make<platform::UIWindowOwningApplicationDelegate>();
  driver.application()->setDelegate(delegate);
  const auto plain = platform::make<platform::UIWindow>();
  // Top 20 alone is no notch, so a true answer while the key window exists must come from the key
  // window.
  plain->setSafeAreaInsets({20, 0, 0, 0});
  delegate->setWindow(plain);
  EXPECT_TRUE(deviceHasNotch()) << "the key window, not the delegate's";

  // Once the key window's scene is gone, the delegate's plain window decides, giving false.
  driver.application()->disconnectScene(keyWindow->windowScene());
  EXPECT_FALSE(deviceHasNotch()) << "the delegate's plain window";
}

// In portrait and unknown orientation, the top inset decides: 20 is no notch, but 21 and 47 are.
// In landscapeRight, a top of 47 with nothing else is no notch. In landscapeLeft and faceUp, side
// or bottom insets are enough; faceUp counts a right inset of just 1.
TEST_F(DeviceNotchTest, TheOrientationChoosesWhichInsetsTell) {
  const struct {
    UIDeviceOrientation orientation;
    UIEdgeInsets insets;
    bool notch;
  } cases[] = {
      {UIDeviceOrientation::portrait, {47, 0, 34, 0}, true},
      {UIDeviceOrientation::portrait, {20, 0, 0, 0}, false},
      {UIDeviceOrientation::unknown, {21, 0, 0, 0}, true},
      {UIDeviceOrientation::landscapeLeft, {0, 47, 21, 47}, true},
      {UIDeviceOrientation::landscapeRight, {47, 0, 0, 0}, false},
      {UIDeviceOrientation::faceUp, {0, 0, 0, 1}, true},
  };
  const auto delegate = platform::make<platform::UIWindowOwningApplicationDelegate>();
  driver.application()->setDelegate(delegate);
  const auto window = platform::make<platform::UIWindow>();
  delegate->setWindow(window);
  for (const auto& [orientation, insets, notch] : cases) {
    // Names the orientation's number and the top inset, so a failing case can be found in the
    // loop.
    SCOPED_TRACE(std::to_string(static_cast<int>(orientation)) + " top " + std::to_string(insets.top));
    platform::UIDevice::current()->setOrientation(orientation);
    window->setSafeAreaInsets(insets);
    EXPECT_EQ(deviceHasNotch(), notch);
  }
}

}  // namespace
}  // namespace morvik
