/*
 * Checks the hit-testing and defaults of three panel views. The grabber handle lets touches on
 * itself fall through to its superview but still hands them to its own subviews. The backdrop
 * comes with a dismissal tap recognizer that is attached but disabled. The passthrough root view
 * returns no view for touches outside its subviews unless an event forwarding view is set; then it
 * converts the point into that view and hit-tests it there. The fixture puts a view holding a
 * button under the root, so window-level hit tests show where a passed-through touch lands.
 */
#include <gtest/gtest.h>

#include "panel/views/BackdropView.h"
#include "panel/views/GrabberView.h"
#include "panel/views/PassthroughView.h"
#include "platform/uikit/UIWindow.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::UIColor;
using platform::UIView;

TEST(GrabberViewTest, TouchesOnTheHandleFallThroughToTheSurface) {
  const auto handle = platform::make<GrabberView>();
  handle->setFrame({0, 0, 36, 5});
  // With no subviews, the handle returns null even for a point inside its own 36 × 5 bounds.
  EXPECT_EQ(handle->hitTest({10, 2}, nullptr), nullptr);
  const auto badge = platform::make<UIView>(CGRect{0, 0, 4, 4});
  handle->addSubview(badge);
  // A subview under the point is still returned, so only the handle itself lets touches through.
  EXPECT_EQ(handle->hitTest({1, 1}, nullptr), badge);

  const auto surface = platform::make<UIView>(CGRect{0, 0, 100, 50});
  handle->setFrame({32, 6, 36, 5});
  surface->addSubview(handle);
  // The point (50, 8) lies inside the handle's frame (x 32 to 68, y 6 to 11), yet the surface gets
  // the touch because the handle declines it.
  EXPECT_EQ(surface->hitTest({50, 8}, nullptr), surface);
}

TEST(GrabberViewTest, ItsBarColourIsOnlyWhereItStarts) {
  const auto handle = platform::make<GrabberView>();
  EXPECT_EQ(handle->className(), "SheetPanelGrabberView");
  const auto grey = UIColor::withDisplayP3(0.76, 0.77, 0.76, 1.0);
  EXPECT_TRUE(platform::isEqual(handle->barColor(), grey));
  EXPECT_TRUE(platform::isEqual(handle->backgroundColor(), grey));
  handle->setBarColor(UIColor::black());
  // Setting the bar colour later leaves the background at the starting grey, so the two only match
  // on a fresh handle.
  EXPECT_TRUE(platform::isEqual(handle->backgroundColor(), grey));
}

TEST(BackdropViewTest, CarriesADisabledDismissalTap) {
  const auto backdrop = platform::make<BackdropView>();
  EXPECT_EQ(backdrop->className(), "SheetPanelBackdropView");
  const auto& tap = backdrop->dismissalTapGestureRecognizer();
  ASSERT_TRUE(tap);
  EXPECT_FALSE(tap->isEnabled());
  EXPECT_EQ(tap->view(), backdrop);
  // The tap is the only recognizer on the backdrop.
  EXPECT_EQ(backdrop->gestureRecognizers(), (std::vector<std::shared_ptr<platform::UIGestureRecognizer>>{tap}));
}

// A screen behind a panel: the presenting view with a button, and the
// panel's root view above it with a surface.
class PassthroughViewTest : public ::testing::Test {
protected:
  PassthroughViewTest() {
    window->makeKeyAndVisible();
    window->addSubview(behind);
    behind->addSubview(button);
    window->addSubview(root);
    root->addSubview(surface);
  }

  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(CGRect{0, 0, 390, 800});
  std::shared_ptr<UIView> behind = platform::make<UIView>(CGRect{0, 0, 390, 800});
  std::shared_ptr<UIView> button = platform::make<UIView>(CGRect{20, 100, 100, 44});
  std::shared_ptr<PassthroughView> root = platform::make<PassthroughView>(CGRect{0, 0, 390, 800});
  std::shared_ptr<UIView> surface = platform::make<UIView>(CGRect{0, 400, 390, 400});
};

TEST_F(PassthroughViewTest, WithoutAForwardingViewTouchesOnItReachWhatIsBehind) {
  EXPECT_EQ(root->className(), "SheetPanelPassthroughView");
  EXPECT_EQ(root->eventForwardingView(), nullptr);
  // Point (50, 120) is above the surface, which starts at y 400. With no forwarding view the root
  // returns null, and the window's hit test moves on to the button behind.
  EXPECT_EQ(root->hitTest({50, 120}, nullptr), nullptr);
  EXPECT_EQ(window->hitTest({50, 120}, nullptr), button);
  EXPECT_EQ(window->hitTest({50, 500}, nullptr), surface);
}

TEST_F(PassthroughViewTest, AForwardingViewIsAskedWithThePointInItsOwnSpace) {
  const auto presenting = platform::make<UIView>(CGRect{0, 50, 390, 750});
  const auto field = platform::make<UIView>(CGRect{0, 0, 390, 100});
  presenting->addSubview(field);
  // Index 0 puts the presenting view below both behind and root in the window.
  window->insertSubview(presenting, 0);
  root->setEventForwardingView(presenting);
  EXPECT_EQ(root->hitTest({50, 120}, nullptr), field);  // at y 70 in the presenting view
  // The field covers window y 50 to 150, so at (50, 300) the presenting view itself answers.
  EXPECT_EQ(root->hitTest({50, 300}, nullptr), presenting);
  EXPECT_EQ(root->hitTest({50, 500}, nullptr), surface);
  EXPECT_EQ(root->hitTest({50, 900}, nullptr), nullptr);  // outside the root view
}

TEST_F(PassthroughViewTest, AForwardingViewThatHoldsTheRootIsNotAskedAgain) {
  // Here the forwarding view is the window that contains the root, and asking it would lead back
  // to the root. So the root returns null, and the window's own hit test reaches the button.
  root->setEventForwardingView(window);
  EXPECT_EQ(root->hitTest({50, 120}, nullptr), nullptr);
  EXPECT_EQ(window->hitTest({50, 120}, nullptr), button);
  root->setEventForwardingView(behind);
  // Now behind holds the root as well as the button. The root again declines, and at (50, 300),
  // where there is no button, the window gets behind.
  behind->addSubview(root);
  EXPECT_EQ(window->hitTest({50, 300}, nullptr), behind);
}

TEST_F(PassthroughViewTest, TheForwardingViewIsHeldWeakly) {
  auto presenting = platform::make<UIView>(CGRect{0, 0, 390, 800});
  root->setEventForwardingView(presenting);
  // Releasing the only strong reference empties the weak one, so the root falls back to returning
  // null.
  presenting.reset();
  EXPECT_EQ(root->eventForwardingView(), nullptr);
  EXPECT_EQ(root->hitTest({50, 120}, nullptr), nullptr);
}

}  // namespace
}  // namespace morvik
