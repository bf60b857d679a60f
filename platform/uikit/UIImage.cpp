/*
 * Decodes image bytes into a RenderedImage: the PNG signature selects the PNG path, and anything
 * else is tried as JPEG with libjpeg-turbo. Both paths read the pixel size from the header and
 * refuse oversized pictures before decoding; fromData wraps the result in a UIImage.
 */
#include "platform/uikit/UIImage.h"

#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Both sides must be positive; 8192 × 8192 exactly meets the limit and passes, while 8193 × 8192
// is refused.
bool withinLimit(long long width, long long height) {
  return width > 0 && height > 0 && width * height <= UIImage::maximumPixelCount;
}

std::uint32_t bigEndianWord(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

bool isPng(const Data& data) {
  return data.count() >= kPngSignature.size() &&
         std::equal(kPngSignature.begin(), kPngSignature.end(), data.bytes());
}

std::optional<RenderedImage> decodePng(const Data& data, CGFloat scale) {
  // The header chunk comes first: its size is checked before anything is allocated.
  constexpr std::size_t kSizeOffset = 16;
  // Offset 16 skips the 8-byte signature plus the first chunk's 4-byte length and 4-byte type,
  // reaching its width and then height as big-endian words.
  if (data.count() < kSizeOffset + 8 ||
      !withinLimit(bigEndianWord(data.bytes() + kSizeOffset), bigEndianWord(data.bytes() + kSizeOffset + 4))) {
    return std::nullopt;
  }
  auto image = RenderedImage::fromPNG(data, scale);
  if (!image) {
    return std::nullopt;
  }
  return std::move(image).value();
}

std::optional<RenderedImage> decodeJpeg(const Data& data, CGFloat scale) {
  tjhandle decompressor = tjInitDecompress();
  if (decompressor == nullptr) {
    return std::nullopt;
  }
  std::optional<RenderedImage> image;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  // Only the header is read at first, so pixel memory is allocated only for a size that passed the
  // limit.
  if (tjDecompressHeader3(decompressor, data.bytes(), static_cast<unsigned long>(data.count()), &width, &height,
                          &subsampling, &colorspace) == 0 &&
      withinLimit(width, height)) {
    // Bytes in the order that makes cairo's native-endian ARGB words; JPEG has no alpha.
    constexpr int kNativeARGB = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Pitch 0 packs rows at width × 4 bytes; TJFLAG_STOPONWARNING turns a damaged stream into a
    // failure instead of a partial picture.
    if (tjDecompress2(decompressor, data.bytes(), static_cast<unsigned long>(data.count()),
                      reinterpret_cast<unsigned char*>(pixels.data()), width, 0, height, kNativeARGB,
                      TJFLAG_STOPONWARNING) == 0) {
      for (std::uint32_t& pixel : pixels) {
        // Sets each word's top byte, which is the alpha byte in a native-endian ARGB word, to
        // fully opaque.
        pixel |= 0xFF000000U;
      }
      image.emplace(width, height, scale, std::move(pixels));
    }
  }
  // Reached on every path after the handle exists, whether decoding succeeded or not.
  tjDestroy(decompressor);
  return image;
}

}  // namespace

std::shared_ptr<UIImage> UIImage::fromData(const Data& data, CGFloat scale) {
  std::optional<RenderedImage> bitmap = isPng(data) ? decodePng(data, scale) : decodeJpeg(data, scale);
  if (!bitmap) {
    return nullptr;
  }
  return std::make_shared<UIImage>(std::move(*bitmap));
}

CGSize UIImage::size() const {
  // For example, 200 × 100 pixels at scale 2 give 100 × 50 points.
  return CGSize{static_cast<CGFloat>(bitmap_.width()) / scale(), static_cast<CGFloat>(bitmap_.height()) / scale()};
}

}  // namespace platform
