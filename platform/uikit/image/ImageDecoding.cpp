#include "platform/uikit/image/ImageDecoding.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool withinLimit(long long width, long long height, long long maximumPixelCount) {
  return width > 0 && height > 0 && width * height <= maximumPixelCount;
}

bool isPng(const Data& data) {
  return data.count() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), data.bytes());
}

// Straight 8-bit channels in the byte order of cairo's native-endian ARGB
// words, made premultiplied in place.
void premultiply(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& pixel : pixels) {
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) { return ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift; };
    pixel = (alpha << 24) | channel(16) | channel(8) | channel(0);
  }
}

// libpng's simplified interface reads from memory, converts every colour
// type and depth to 8-bit sRGB with alpha, and reports errors as a false
// return (its own setjmp stays inside libpng).
std::optional<RenderedImage> decodePng(const Data& data, CGFloat scale, long long maximumPixelCount) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data.bytes(), data.count()) == 0) {
    return std::nullopt;
  }
  if (!withinLimit(image.width, image.height, maximumPixelCount)) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  premultiply(pixels);
  return RenderedImage(static_cast<int>(image.width), static_cast<int>(image.height), scale, std::move(pixels));
}

// TurboJPEG keeps libjpeg's error handling inside its own C code and answers
// failures as -1, so nothing jumps across C++ frames.
std::optional<RenderedImage> decodeJpeg(const Data& data, CGFloat scale, long long maximumPixelCount) {
  tjhandle decompressor = tjInitDecompress();
  if (decompressor == nullptr) {
    return std::nullopt;
  }
  std::optional<RenderedImage> image;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(decompressor, data.bytes(), static_cast<unsigned long>(data.count()), &width, &height,
                          &subsampling, &colorspace) == 0 &&
      withinLimit(width, height, maximumPixelCount)) {
    // JPEG has no alpha: opaque pixels are premultiplied as they are.
    constexpr int kNativeARGB = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (tjDecompress2(decompressor, data.bytes(), static_cast<unsigned long>(data.count()),
                      reinterpret_cast<unsigned char*>(pixels.data()), width, 0, height, kNativeARGB,
                      TJFLAG_STOPONWARNING) == 0) {
      for (std::uint32_t& pixel : pixels) {
        pixel |= 0xFF000000U;
      }
      image.emplace(width, height, scale, std::move(pixels));
    }
  }
  tjDestroy(decompressor);
  return image;
}

}  // namespace

std::optional<RenderedImage> decodeImage(const Data& data, CGFloat scale, long long maximumPixelCount) {
  return isPng(data) ? decodePng(data, scale, maximumPixelCount) : decodeJpeg(data, scale, maximumPixelCount);
}

}  // namespace platform
