/*
 * Drives a real UIButton through a window with TouchDriver, so touches go through hit testing
 * instead of direct calls; a closure action with no target counts the button's touchUpInside taps.
 */
#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controls/UIButton.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/TouchDriver.h"

namespace platform {
namespace {

class UIControlTouchTest : public morvik::testing::MainLoopTest {
protected:
  UIControlTouchTest() {
    window->setHidden(false);
    window->addSubview(button);
    button->setTitle("Log in", UIControlState::normal());
    // Lays out the button so its title label has a frame before the last test takes its center.
    button->layoutIfNeeded();
    button->addTarget(nullptr, Selector{"tapped", [this](NSObject*, UIControl&, const UIEvent*) { ++taps; }},
                      UIControlEvents::touchUpInside());
  }

  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 400, 800});
  std::shared_ptr<UIButton> button = make<UIButton>(CGRect{100, 100, 120, 40});
  morvik::testing::TouchDriver finger{window};
  int taps = 0;
};

TEST_F(UIControlTouchTest, AFingerLiftedInsideTheButtonTapsItAndOneDraggedOffDoesNot) {
  finger.touchDown({150, 120});
  EXPECT_TRUE(button->isHighlighted());
  finger.lift();
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(button->isHighlighted());

  finger.touchDown({150, 120});
  finger.move({150, 300});
  EXPECT_FALSE(button->isHighlighted());
  finger.lift();
  EXPECT_EQ(taps, 1);

  // The label's center is converted to window coordinates (nullptr) so the touch lands on the
  // label, yet the tap is counted for the button.
  finger.tap(button->convertTo(button->titleLabel()->center(), nullptr));
  EXPECT_EQ(taps, 2) << "a tap on the title is the button's";
}

}  // namespace
}  // namespace platform
