/*
 * Tests UIImage::fromData: a PNG encoded in memory decodes with its pixel size divided by the
 * scale, a JPEG fixture decodes opaque, and bytes that are no whole picture, or whose header
 * claims too many pixels, give nullptr. Helpers build a uniform PNG and compare lossy JPEG pixels
 * within a tolerance.
 */
#include "platform/uikit/UIImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace platform {
namespace {

// Near enough for a JPEG's lossy colours.
bool near(const RenderedImage::Pixel& pixel, RenderedImage::Pixel expected) {
  // Each colour channel may differ by at most 8; alpha must match exactly, since a JPEG is opaque.
  const auto close = [](int left, int right) { return std::abs(left - right) <= 8; };
  return close(pixel.red, expected.red) && close(pixel.green, expected.green) && close(pixel.blue, expected.blue) &&
         pixel.alpha == expected.alpha;
}

Data pngOf(int width, int height) {
  // width × height pixels, all of the same value, encoded at scale 1.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0x80008000U);  // half-transparent green, premultiplied
  return RenderedImage(width, height, 1, std::move(pixels)).pngData().value();
}

TEST(UIImageTest, APngDecodesWithItsSizeInPointsAtTheScale) {
  // 6 × 4 pixels at scale 2 is 3 × 2 points; bitmap pixels are addressed in pixels, so (5, 3) is
  // the last one.
  const auto image = UIImage::fromData(pngOf(6, 4), 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (CGSize{3, 2}));
  EXPECT_EQ(image->scale(), 2);
  // pixel() reports the colour unpremultiplied: full green at alpha 128.
  EXPECT_EQ(image->bitmap().pixel(5, 3), (RenderedImage::Pixel{0, 255, 0, 128}));
}

TEST(UIImageTest, AJpegDecodesOpaque) {
  const std::string jpeg =
      morvik::testing::readFile(morvik::testing::sourceDirectory() / "tests/platform/uikit/fixtures/red-and-blue-16x8.jpg");
  const auto image = UIImage::fromData(Data::fromString(jpeg));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (CGSize{16, 8}));
  // Sampled at mid-height near each side, away from where red meets blue.
  EXPECT_TRUE(near(image->bitmap().pixel(1, 4), {255, 0, 0, 255}));
  EXPECT_TRUE(near(image->bitmap().pixel(14, 4), {0, 0, 255, 255}));
}

TEST(UIImageTest, BytesThatAreNoWholePictureGiveNoImage) {
  const Data png = pngOf(4, 4);
  const std::string jpeg =
      morvik::testing::readFile(morvik::testing::sourceDirectory() / "tests/platform/uikit/fixtures/red-and-blue-16x8.jpg");
  const struct {
    const char* name;
    Data bytes;
  } rows[] = {
      {"nothing", Data()},
      {"text", Data::fromString("<html>not an image</html>")},
      {"JSON", Data::fromString(R"({"avatar":null})")},
      {"a cut PNG", Data(png.bytes(), png.count() / 2)},
      {"a cut JPEG", Data(jpeg.data(), jpeg.size() / 2)},
  };
  // Each row must give nullptr: empty bytes, text, JSON, and the first half of a valid PNG and
  // JPEG, whose signatures are intact but whose data stops short.
  for (const auto& row : rows) {
    EXPECT_EQ(UIImage::fromData(row.bytes), nullptr) << row.name;
  }
}

TEST(UIImageTest, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded) {
  // A PNG whose header claims 100,000 by 100,000 pixels, and nothing more.
  const std::uint8_t header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0x01, 0x86, 0xA0, 0, 0x01, 0x86, 0xA0, 8, 6, 0, 0, 0};
  // sizeof header passes the whole array, so the decoder sees the header and nothing after it.
  EXPECT_EQ(UIImage::fromData(Data(header, sizeof header)), nullptr);
}

}  // namespace
}  // namespace platform
