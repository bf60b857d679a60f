#include <gtest/gtest.h>

#include "panel/views/SurfaceView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::RenderedImage;
using platform::UIColor;

// A bottom panel's surface on a grey screen: rounded top corners, square
// bottom ones (it meets the screen's edge), a default shadow and a soft wide
// one, the handle near the top edge and a block of content.
class SurfaceRenderingTest : public ::testing::Test {
protected:
  SurfaceRenderingTest() {
    window->makeKeyAndVisible();
    window->setBackgroundColor(UIColor::withWhite(0.85, 1));
    window->addSubview(surface);

    const auto appearance = platform::make<SurfaceAppearance>();
    appearance->setCornerRadius(24);
    appearance->setBackgroundColor(UIColor::white());
    auto soft = platform::make<SurfaceAppearance::Shadow>();
    soft->setOpacity(0.35F);
    soft->setRadius(14);
    soft->setOffset({0, -4});
    appearance->setShadows({platform::make<SurfaceAppearance::Shadow>(), soft});
    surface->setAppearance(appearance);

    const auto content = platform::make<platform::UIView>();
    content->setBackgroundColor(UIColor::withRed(0.13, 0.63, 0.22, 1));
    surface->setContentPadding({30, 20, 20, 20});
    surface->setContentView(content, SheetPanelContentMode::staticMode);
    window->layoutIfNeeded();
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone375x667()};
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(CGRect{0, 0, 300, 260});
  std::shared_ptr<SurfaceView> surface = platform::make<SurfaceView>(CGRect{30, 60, 240, 200});
};

TEST_F(SurfaceRenderingTest, DrawsItsCornersShadowsAndHandle) {
  const RenderedImage image = platform::ViewRenderer::render(*window, 2);
  const auto white = RenderedImage::Pixel{255, 255, 255, 255};
  const auto grey = image.pixelAtPoint({5, 5});
  // The top corners are cut round, the bottom ones are square.
  EXPECT_NE(image.pixelAtPoint({31, 61}), white);
  EXPECT_NE(image.pixelAtPoint({268, 61}), white);
  EXPECT_EQ(image.pixelAtPoint({31, 258}), white);
  EXPECT_EQ(image.pixelAtPoint({268, 258}), white);
  // The handle: the bar's grey, 6 points below the top edge, centred.
  const auto bar = image.pixelAtPoint({150, 68});
  EXPECT_LT(bar.red, 215);
  EXPECT_GT(bar.red, 175);
  EXPECT_EQ(image.pixelAtPoint({150, 64}), white);
  EXPECT_EQ(image.pixelAtPoint({126, 68}), white);
  // Shadows darken the screen just outside the surface, not far from it.
  EXPECT_LT(image.pixelAtPoint({150, 57}).red, grey.red);
  EXPECT_LT(image.pixelAtPoint({27, 150}).red, grey.red);
  EXPECT_EQ(image.pixelAtPoint({150, 20}), grey);
  // The content sits inside its padding.
  EXPECT_EQ(image.pixelAtPoint({52, 92}).green, 161);
  EXPECT_EQ(image.pixelAtPoint({48, 92}), white);

  EXPECT_TRUE(testing::matchesSnapshot(image, "tests/panel/views/snapshots/surface-bottom@2x.png"));
}

}  // namespace
}  // namespace morvik
