#include "platform/uikit/image/UIGraphicsImageContext.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/uikit/UIGraphics.h"
#include "tests/support/ScopedScreen.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;

// A picture 8 × 4 points at 2x: its left half red, its right half blue.
std::shared_ptr<UIImage> halves() {
  std::vector<std::uint32_t> pixels(16 * 8);
  for (std::size_t index = 0; index < pixels.size(); ++index) {
    pixels[index] = index % 16 < 8 ? 0xFFFF0000U : 0xFF0000FFU;
  }
  return make<UIImage>(RenderedImage(16, 8, 2, std::move(pixels)));
}

// How the logo is made to the button's size: drawn into a context of that
// size at the screen's scale.
TEST(UIGraphicsImageContextTest, AnImageDrawnIntoAContextComesOutAtTheContextsSizeAndScale) {
  const morvik::testing::ScopedScreen screen(UIDeviceProfile::phone390x844());
  UIGraphicsBeginImageContextWithOptions({16, 16}, false, 0);
  ASSERT_NE(UIGraphicsGetCurrentContext(), nullptr);
  halves()->drawInRect({0, 0, 16, 16});
  const auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);

  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (CGSize{16, 16}));
  EXPECT_EQ(image->scale(), 3);
  EXPECT_EQ(image->bitmap().width(), 48);
  EXPECT_EQ(image->bitmap().pixelAtPoint({2, 8}), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(image->bitmap().pixelAtPoint({14, 8}), (Pixel{0, 0, 255, 255}));
}

TEST(UIGraphicsImageContextTest, ContextsNestAndAnEmptySizeGivesNoImage) {
  UIGraphicsBeginImageContextWithOptions({2, 2}, true, 1);
  CGContext* outer = UIGraphicsGetCurrentContext();
  UIGraphicsBeginImageContextWithOptions({0, 5}, false, 2);
  EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
  EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);
  UIGraphicsEndImageContext();
  const auto opaque = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->bitmap().pixel(0, 0), (Pixel{0, 0, 0, 255})) << "an opaque context starts black";
  EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
}

// A size no picture can be made of gives no image, and no current context,
// never an empty picture (nor, for NaN or infinite sides, an undefined cast).
TEST(UIGraphicsImageContextTest, ASizeThatMakesNoPictureGivesNoImage) {
  constexpr CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
  constexpr CGFloat infinity = std::numeric_limits<CGFloat>::infinity();
  const struct {
    const char* name;
    CGSize size;
    CGFloat scale;
  } cases[] = {
      {"wider than a surface can be", {40000, 10}, 1},
      {"too high at its scale", {10, 12000}, 3},
      {"a NaN side", {nan, 10}, 1},
      {"an infinite side", {10, infinity}, 2},
      {"a negative side", {-5, 10}, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    UIGraphicsBeginImageContextWithOptions(row.size, false, row.scale);
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
    UIGraphicsEndImageContext();
  }
  UIGraphicsBeginImageContextWithOptions({32767, 1}, false, 1);
  const auto widest = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  ASSERT_NE(widest, nullptr) << "the widest surface there is";
  EXPECT_EQ(widest->bitmap().width(), 32767);
}

}  // namespace
}  // namespace platform
