/*
 * Implements matchesSnapshot. The picture is first encoded to PNG. When recording is switched on
 * by environment variable, the PNG is written as the reference. Otherwise it is compared pixel by
 * pixel with the stored reference, decoded at the picture's own scale. A size or pixel mismatch
 * writes the new picture beside the reference with ".new" appended and fails, naming the first
 * differing pixel and the count.
 */
#include "tests/support/SnapshotTesting.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace morvik::testing {
namespace {

bool recording() {
  const char* value = std::getenv("MORVIK_RECORD_SNAPSHOTS");
  // Any non-empty value other than "0" turns recording on; an unset, empty or "0" value compares
  // instead.
  return value != nullptr && std::string(value) != "" && std::string(value) != "0";
}

bool writeFile(const std::filesystem::path& path, const platform::Data& data) {
  // Creates missing folders, so the first recording of a new reference can be written.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data.bytes()), static_cast<std::streamsize>(data.count()));
  // The stream's state after the write reports success; a failed open also converts to false.
  return static_cast<bool>(file);
}

std::optional<platform::Data> readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return platform::Data(std::move(bytes));
}

int channelDistance(const platform::RenderedImage::Pixel& first, const platform::RenderedImage::Pixel& second) {
  const int alpha = std::abs(first.alpha - second.alpha);
  // Two fully transparent pixels match whatever their colour channels hold.
  if (first.alpha == 0 && second.alpha == 0) {
    return 0;
  }
  // Distance is the largest of the four channel differences, e.g. (10,20,30,255) against
  // (12,20,27,255) gives 3, which exceeds the default tolerance of 2.
  return std::max({alpha, std::abs(first.red - second.red), std::abs(first.green - second.green),
                   std::abs(first.blue - second.blue)});
}

}  // namespace

::testing::AssertionResult matchesSnapshot(const platform::RenderedImage& image, const std::filesystem::path& reference,
                                           int tolerance) {
  // References are relative to the source folder, so recording writes straight into the source
  // tree.
  const std::filesystem::path path = sourceDirectory() / reference;
  const auto png = image.pngData();
  if (!png) {
    return ::testing::AssertionFailure() << "cannot encode the picture: " << png.error();
  }
  if (recording()) {
    if (!writeFile(path, png.value())) {
      return ::testing::AssertionFailure() << "cannot write " << path;
    }
    return ::testing::AssertionSuccess() << "recorded " << path;
  }
  const auto stored = readFile(path);
  if (!stored) {
    return ::testing::AssertionFailure() << "no reference " << path << "; record it with MORVIK_RECORD_SNAPSHOTS=1";
  }
  // Decoded at the new picture's scale so the two sizes are compared in the same units.
  const auto expected = platform::RenderedImage::fromPNG(*stored, image.scale());
  if (!expected) {
    return ::testing::AssertionFailure() << path << ": " << expected.error();
  }
  std::ostringstream problem;
  if (expected->width() != image.width() || expected->height() != image.height()) {
    problem << "size " << image.width() << "x" << image.height() << " differs from the reference's "
            << expected->width() << "x" << expected->height();
  } else {
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // The post-increment means the position is written only while the count is still 0, i.e.
        // for the first pixel over tolerance; every such pixel is still counted.
        if (channelDistance(image.pixel(x, y), expected->pixel(x, y)) > tolerance && differing++ == 0) {
          problem << "first difference at pixel (" << x << ", " << y << ")";
        }
      }
    }
    if (differing == 0) {
      return ::testing::AssertionSuccess();
    }
    problem << ", " << differing << " pixels differ by more than " << tolerance;
  }
  std::filesystem::path review = path;
  review += ".new";
  // The result of writing the review copy is not checked; the failure is returned either way.
  writeFile(review, png.value());
  return ::testing::AssertionFailure() << reference << ": " << problem.str() << "; the new picture is at " << review;
}

}  // namespace morvik::testing
