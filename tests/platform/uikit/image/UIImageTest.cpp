/*
 * Tests turning bytes into UIImage: PNG and JPEG decoding, size in points as pixels divided by
 * scale, refusal of partial, foreign or oversized data, derived images that share their pixels,
 * lookup of @2x and @3x files by name in a Bundle with reuse and reload, and drawn symbol images.
 * Fixture files are read from the source tree, and pngOf encodes a one-colour RenderedImage so
 * tests can make PNGs of any size. UIImageNamedTest writes its files into a temporary folder that
 * its destructor deletes.
 */
#include "platform/uikit/image/UIImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ScopedScreen.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;

std::string fixture(const char* name) {
  return morvik::testing::readFile(morvik::testing::sourceDirectory() / "tests/platform/uikit/fixtures" / name);
}

// Near enough for a JPEG's lossy colours.
bool near(const Pixel& pixel, Pixel expected) {
  // JPEG colours may drift by a few levels, so each colour channel may be up to 8 off; alpha must
  // match exactly.
  const auto close = [](int left, int right) { return std::abs(left - right) <= 8; };
  return close(pixel.red, expected.red) && close(pixel.green, expected.green) && close(pixel.blue, expected.blue) &&
         pixel.alpha == expected.alpha;
}

Data pngOf(int width, int height, std::uint32_t premultipliedARGB = 0x80008000U) {
  // Fills every pixel with one value at scale 1 before encoding to PNG.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), premultipliedARGB);
  return RenderedImage(width, height, 1, std::move(pixels)).pngData().value();
}

TEST(UIImageTest, APngDecodesWithItsSizeInPointsAtTheScale) {
  // 6 × 4 pixels at scale 2 gives 3 × 2 points.
  const auto image = UIImage::fromData(pngOf(6, 4), 2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (CGSize{3, 2}));
  EXPECT_EQ(image->scale(), 2);
  // x is the column and y the row, so (5, 3) is the last pixel.
  EXPECT_EQ(image->bitmap().pixel(5, 3), (Pixel{0, 255, 0, 128}));
  EXPECT_EQ(image->renderingMode(), UIImageRenderingMode::automatic);
}

TEST(UIImageTest, EveryKindOfPngDecodesToItsPixels) {
  const struct {
    const char* file;
    Pixel topLeft, topRight, bottomLeft, bottomRight;
  } rows[] = {
      {"palette-2x2.png", {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}},
      {"grey-2x2.png", {0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 255}, {64, 64, 64, 255}},
      {"rgb16-2x2.png", {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
      {"rgba-2x2.png", {255, 0, 0, 255}, {0, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}},
  };
  for (const auto& row : rows) {
    const auto image = UIImage::fromData(Data::fromString(fixture(row.file)));
    ASSERT_NE(image, nullptr) << row.file;
    // With no scale passed, the 2 × 2 pixels come out as 2 × 2 points.
    EXPECT_EQ(image->size(), (CGSize{2, 2})) << row.file;
    const RenderedImage& bitmap = image->bitmap();
    // pixel(x, y) takes the column first, so pixel(1, 0) is top right and pixel(0, 1) bottom left.
    EXPECT_EQ(bitmap.pixel(0, 0), row.topLeft) << row.file;
    EXPECT_EQ(bitmap.pixel(1, 0), row.topRight) << row.file;
    EXPECT_EQ(bitmap.pixel(0, 1), row.bottomLeft) << row.file;
    EXPECT_EQ(bitmap.pixel(1, 1), row.bottomRight) << row.file;
  }
}

TEST(UIImageTest, AJpegDecodesOpaque) {
  const auto image = UIImage::fromData(Data::fromString(fixture("red-and-blue-16x8.jpg")));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), (CGSize{16, 8}));
  // Columns 1 and 14 of 16 lie away from the middle where the red and the blue meet and
  // compression blends them.
  EXPECT_TRUE(near(image->bitmap().pixel(1, 4), {255, 0, 0, 255}));
  EXPECT_TRUE(near(image->bitmap().pixel(14, 4), {0, 0, 255, 255}));
}

// Each row must decode to nullptr instead of a partial image: no bytes, text that is no picture, a
// PNG cut in half, the PNG's first 8 bytes alone, and a JPEG cut in half.
TEST(UIImageTest, BytesThatAreNoWholePictureGiveNoImage) {
  const Data png = pngOf(4, 4);
  const std::string jpeg = fixture("red-and-blue-16x8.jpg");
  const struct {
    const char* name;
    Data bytes;
  } rows[] = {
      {"nothing", Data()},
      {"text", Data::fromString("<html>not an image</html>")},
      {"JSON", Data::fromString(R"({"avatar":null})")},
      {"a cut PNG", Data(png.bytes(), png.count() / 2)},
      {"a PNG signature alone", Data(png.bytes(), 8)},
      {"a cut JPEG", Data(jpeg.data(), jpeg.size() / 2)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(UIImage::fromData(row.bytes), nullptr) << row.name;
  }
}

TEST(UIImageTest, APictureLargerThanTheLimitIsRefusedFromItsHeader) {
  // A PNG whose header claims 100,000 by 100,000 pixels, with a valid CRC and nothing more.
  const std::uint8_t png[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                              0x01, 0x86, 0xA0, 0,   0x01, 0x86, 0xA0, 8,    6, 0, 0, 0,  0xA8, 0x52, 0x0B, 0xC8};
  // Refused from the header alone, since the bytes end right after it.
  EXPECT_EQ(UIImage::fromData(Data(png, sizeof png)), nullptr);

  // The fixture JPEG with its frame header claiming 60,000 by 60,000.
  std::string jpeg = fixture("red-and-blue-16x8.jpg");
  const auto frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  // Height and width begin 5 bytes after the marker, past the 2-byte marker, 2-byte length and
  // 1-byte precision; the four bytes written here replace both.
  jpeg.replace(frame + 5, 4, "\xEA\x60\xEA\x60");
  EXPECT_EQ(UIImage::fromData(Data::fromString(jpeg)), nullptr);
}

TEST(UIImageTest, RenderingModeAndTintMakeNewImagesOverTheSamePixels) {
  const auto image = UIImage::fromData(pngOf(2, 2));
  const auto templated = image->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(templated->renderingMode(), UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(image->renderingMode(), UIImageRenderingMode::automatic);
  // Same bitmap address: the new image shares the decoded pixels instead of copying them.
  EXPECT_EQ(&templated->bitmap(), &image->bitmap());
  const auto tinted = templated->withTintColor(UIColor::white());
  EXPECT_EQ(tinted->tintColor(), UIColor::white());
  EXPECT_EQ(tinted->renderingMode(), UIImageRenderingMode::alwaysTemplate);
  // Tinting returned a new image; the templated one keeps no tint.
  EXPECT_EQ(templated->tintColor(), nullptr);
}

class UIImageNamedTest : public ::testing::Test {
protected:
  // logo is written at @2x (32 px) and @3x (48 px), both 16 points; cat only at @2x (20 × 10 px,
  // 10 × 5 points).
  UIImageNamedTest() {
    morvik::testing::writeFile(folder / "logo@2x.png", std::string(pngOf(32, 32).stringView()));
    morvik::testing::writeFile(folder / "logo@3x.png", std::string(pngOf(48, 48).stringView()));
    morvik::testing::writeFile(folder / "cat@2x.png", std::string(pngOf(20, 10).stringView()));
  }
  // Deletes the temporary folder with everything written into it.
  ~UIImageNamedTest() override { std::filesystem::remove_all(folder); }

  static UITraitCollection scale(CGFloat displayScale) {
    UITraitCollection traits;
    traits.displayScale = displayScale;
    return traits;
  }

  // Declared before bundle, which is built over it; members initialize in declaration order.
  std::filesystem::path folder = morvik::testing::makeTemporaryDirectory("images");
  std::shared_ptr<Bundle> bundle = Bundle::withPath(folder);
};

// logo at display scale 3 or 2 takes the matching file; at 1, where no @1x file exists, it takes
// @2x; cat at 3 has only @2x, so its 20 × 10 pixels become 10 × 5 points.
TEST_F(UIImageNamedTest, TakesTheVariantNearestTheScaleWithItsSizeInPoints) {
  const struct {
    const char* name;
    CGFloat displayScale;
    CGFloat scale;
    CGSize size;
  } rows[] = {
      {"logo", 3, 3, {16, 16}},
      {"logo", 2, 2, {16, 16}},
      {"logo", 1, 2, {16, 16}},
      {"cat", 3, 2, {10, 5}},
  };
  for (const auto& row : rows) {
    const auto image = UIImage::named(row.name, bundle, scale(row.displayScale));
    ASSERT_NE(image, nullptr) << row.name << " at " << row.displayScale;
    EXPECT_EQ(image->scale(), row.scale) << row.name << " at " << row.displayScale;
    EXPECT_EQ(image->size(), row.size) << row.name << " at " << row.displayScale;
  }
  // No file for the name gives nullptr.
  EXPECT_EQ(UIImage::named("dog", bundle, scale(3)), nullptr);
  EXPECT_EQ(UIImage::named("Logo", bundle, scale(3)), nullptr) << "names match exactly";
}

TEST_F(UIImageNamedTest, APictureInUseIsDecodedOnceAndAFileWrittenAnewIsReadAnew) {
  const auto first = UIImage::named("logo", bundle, scale(2));
  // The same name and scale return the same object while the first is held; another scale gives
  // another object.
  EXPECT_EQ(UIImage::named("logo", bundle, scale(2)), first);
  EXPECT_NE(UIImage::named("logo", bundle, scale(3)), first);

  const auto path = folder / "logo@2x.png";
  const auto written = std::filesystem::last_write_time(path);
  morvik::testing::writeFile(path, std::string(pngOf(40, 40).stringView()));
  // Moves the modification time a second past the first write so the lookup sees a change even if
  // both writes fall within the file system's time resolution.
  std::filesystem::last_write_time(path, written + std::chrono::seconds(1));
  const auto rewritten = UIImage::named("logo", bundle, scale(2));
  ASSERT_NE(rewritten, nullptr);
  // 40 pixels at @2x is 20 points; the image handed out earlier keeps its 16-point size.
  EXPECT_EQ(rewritten->size(), (CGSize{20, 20}));
  EXPECT_EQ(first->size(), (CGSize{16, 16}));
}

TEST_F(UIImageNamedTest, WithoutTraitsTheMainScreensScaleDecides) {
  const morvik::testing::ScopedScreen screen(UIDeviceProfile::phone375x667());
  // With no traits passed, the main screen set up here decides, and it leads to the @2x file.
  EXPECT_EQ(UIImage::named("logo", bundle)->scale(), 2);
}

TEST(UISymbolImageTest, TheChevronIsATemplateWhoseStrokeGrowsWithTheWeight) {
  const morvik::testing::ScopedScreen screen(UIDeviceProfile::phone390x844());
  const auto regular = UIImage::systemNamed("chevron.right");
  const auto bold = UIImage::systemNamed("chevron.right", {.weight = UIImageSymbolWeight::bold});
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  // The symbol is a template, drawn at the scale 3 this screen profile gives and 17 points high.
  EXPECT_EQ(bold->renderingMode(), UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(bold->scale(), 3);
  EXPECT_DOUBLE_EQ(bold->size().height, 17);
  // Counts pixels with alpha above 128, so a heavier stroke covers more of them.
  const auto inked = [](const UIImage& image) {
    int count = 0;
    for (int y = 0; y < image.bitmap().height(); ++y) {
      for (int x = 0; x < image.bitmap().width(); ++x) {
        count += image.bitmap().pixel(x, y).alpha > 128 ? 1 : 0;
      }
    }
    return count;
  };
  EXPECT_GT(inked(*bold), inked(*regular));
  // A symbol name that is not provided gives nullptr.
  EXPECT_EQ(UIImage::systemNamed("chevron.left"), nullptr);
}

}  // namespace
}  // namespace platform
