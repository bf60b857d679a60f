/*
 * Turns a rendered picture into a PNG file through libpng's simplified API. The picture's
 * premultiplied ARGB words are first rewritten: each pixel that is not opaque is replaced with the
 * picture's own pixel value, as straight alpha. The words are then handed over in the byte order
 * their memory layout has on this machine. A picture with no width or height, or a failed write,
 * gives an error message; success gives nullopt.
 */
#include "examples/simulated-phone/ScreenshotFile.h"

#include <png.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace simulatedphone {
namespace {

// Cairo's ARGB words laid out as bytes in memory.
constexpr png_uint_32 wordFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// The picture's words with the colour of every pixel that is not opaque
// divided by its alpha, as PNG wants it.
std::vector<std::uint32_t> straightAlphaWords(const platform::RenderedImage& picture) {
  std::vector<std::uint32_t> words = picture.premultipliedARGB();
  for (std::size_t index = 0; index < words.size(); ++index) {
    // The top byte of a word is alpha. Opaque pixels need no division, so their words are kept as
    // they are.
    if (words[index] >> 24 == 0xFF) {
      continue;
    }
    const int width = picture.width();
    const platform::RenderedImage::Pixel pixel =
        picture.pixel(static_cast<int>(index % width), static_cast<int>(index / width));
    words[index] = std::uint32_t{pixel.alpha} << 24 | std::uint32_t{pixel.red} << 16 | std::uint32_t{pixel.green} << 8 |
                   std::uint32_t{pixel.blue};
  }
  return words;
}

}  // namespace

std::optional<std::string> writeScreenshotFile(const platform::RenderedImage& picture,
                                               const std::filesystem::path& file) {
  // This is checked before any conversion, so an empty picture never reaches libpng.
  if (picture.width() == 0 || picture.height() == 0) {
    return "an empty picture has no PNG form";
  }
  const std::vector<std::uint32_t> words = straightAlphaWords(picture);
  png_image image;
  // The simplified API expects the structure zeroed apart from version, size and format.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = wordFormat;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // A stride of 0 lets libpng take rows as packed at the image's width. On failure libpng returns
  // 0 and leaves its reason in image.message.
  if (png_image_write_to_file(&image, file.c_str(), 0, words.data(), 0, nullptr) == 0) {
    return file.string() + ": " + image.message;
  }
  return std::nullopt;
}

}  // namespace simulatedphone
