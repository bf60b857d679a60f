/*
 * Checks an image view that takes its size from its image, the rect each content mode gives an
 * image inside the bounds, and which colour a render at scale 2 draws for template, tinted and
 * highlighted images. Each render comes from ViewRenderer, and single pixels are read back by
 * point and compared with the colour constants.
 */
#include "platform/uikit/image/UIImageView.h"

#include <gtest/gtest.h>

#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/SnapshotTesting.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
// Every channel is zero, which is what a point the image does not cover reads as in the renders
// below.
constexpr Pixel kClear{0, 0, 0, 0};

// A red picture of `width` by `height` points at 2x.
std::shared_ptr<UIImage> redImage(int width, int height) {
  // A picture at scale 2 has twice the pixels in each direction, so the buffer needs 4 * width *
  // height words: 12 by 8 points gives 24 by 16, or 384 pixels, each with the same value.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(4 * width * height), 0xFFFF0000U);
  return make<UIImage>(RenderedImage(2 * width, 2 * height, 2, std::move(pixels)));
}

TEST(UIImageViewTest, TakesTheImagesSizeAsItsOwn) {
  const auto image = redImage(12, 8);
  const auto view = make<UIImageView>(image);
  // The frame is taken in points, 12 by 8, and not in the picture's 24 by 16 pixels.
  EXPECT_EQ(view->frame(), (CGRect{0, 0, 12, 8}));
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{12, 8}));
  EXPECT_FALSE(view->isUserInteractionEnabled());
  view->setImage(nullptr);
  // Without an image the view reports no intrinsic size in either dimension.
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{UIView::noIntrinsicMetric, UIView::noIntrinsicMetric}));
  view->setImage(redImage(3, 4));
  // sizeToFit makes the frame the size of the image set on the line above, 3 by 4 points.
  view->sizeToFit();
  EXPECT_EQ(view->frame().size, (CGSize{3, 4}));
}

TEST(UIImageViewTest, ContentModesPlaceTheImageInTheBounds) {
  const CGRect bounds{0, 0, 100, 50};
  const CGSize size{20, 10};
  // Every row places a 20 by 10 image in 100 by 50 bounds; for example centre gives (100 - 20) / 2
  // = 40 and (50 - 10) / 2 = 20.
  const struct {
    UIViewContentMode mode;
    CGRect expected;
  } rows[] = {
      {UIViewContentMode::scaleToFill, {0, 0, 100, 50}},  {UIViewContentMode::scaleAspectFit, {0, 0, 100, 50}},
      {UIViewContentMode::center, {40, 20, 20, 10}},      {UIViewContentMode::topLeft, {0, 0, 20, 10}},
      {UIViewContentMode::bottomRight, {80, 40, 20, 10}}, {UIViewContentMode::top, {40, 0, 20, 10}},
      {UIViewContentMode::right, {80, 20, 20, 10}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(contentModeRect(row.mode, size, bounds), row.expected) << static_cast<int>(row.mode);
  }
  // A square image is limited by the height, so it is scaled to 50 and centred at (100 - 50) / 2 =
  // 25.
  EXPECT_EQ(contentModeRect(UIViewContentMode::scaleAspectFit, {10, 10}, bounds), (CGRect{25, 0, 50, 50}));
  // Fill scales the square to the width, 100, which centres it at (50 - 100) / 2 = -25, above the
  // bounds.
  EXPECT_EQ(contentModeRect(UIViewContentMode::scaleAspectFill, {10, 10}, bounds), (CGRect{0, -25, 100, 100}));
}

TEST(UIImageViewTest, ATemplateDrawsItsMaskInTheTintAndOtherModesAsTheyAre) {
  // The 10 by 10 image is centred in 20 by 20 and covers points 5 to 15, so point (10, 10) is
  // inside it and (2, 2) is not.
  const auto view = make<UIImageView>(CGRect{0, 0, 20, 20});
  view->setTintColor(UIColor::withRed(0, 0, 1, 1));
  view->setContentMode(UIViewContentMode::center);
  const auto image = redImage(10, 10);
  const struct {
    std::shared_ptr<UIImage> image;
    Pixel expected;
  } rows[] = {
      {image, kRed},
      {image->withRenderingMode(UIImageRenderingMode::alwaysOriginal), kRed},
      {image->withRenderingMode(UIImageRenderingMode::alwaysTemplate), kBlue},
      {image->withRenderingMode(UIImageRenderingMode::alwaysTemplate)->withTintColor(UIColor::withRed(0, 1, 0, 1)),
       kGreen},
  };
  for (const auto& row : rows) {
    view->setImage(row.image);
    const RenderedImage picture = ViewRenderer::render(*view, 2);
    // The default and alwaysOriginal modes draw red, a template draws in the view's blue tint, and
    // a template's own green tint wins over the view's.
    EXPECT_EQ(picture.pixelAtPoint({10, 10}), row.expected) << static_cast<int>(row.image->renderingMode());
    EXPECT_EQ(picture.pixelAtPoint({2, 2}), kClear) << "centred, unscaled";
  }
}

TEST(UIImageViewTest, WhenHighlightedShowsTheHighlightedImageIfThereIsOne) {
  const auto view = make<UIImageView>(redImage(4, 4));
  view->setHighlighted(true);
  // Highlighted but with no highlighted image, the view still draws its image.
  EXPECT_EQ(ViewRenderer::render(*view, 2).pixelAtPoint({2, 2}), kRed);
  // The tinted highlighted image draws blue, which tells it apart from the red image.
  view->setHighlightedImage(redImage(4, 4)->withTintColor(UIColor::withRed(0, 0, 1, 1)));
  EXPECT_EQ(ViewRenderer::render(*view, 2).pixelAtPoint({2, 2}), kBlue);
  view->setHighlighted(false);
  EXPECT_EQ(ViewRenderer::render(*view, 2).pixelAtPoint({2, 2}), kRed);
}

}  // namespace
}  // namespace platform
