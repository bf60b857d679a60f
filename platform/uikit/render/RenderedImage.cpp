/*
 * Moves pictures between cairo image surfaces, PNG bytes and a shared vector of premultiplied ARGB
 * words. fromPNG streams the bytes through a read cursor into a cairo surface and copies its
 * pixels out with fromCairoSurface. pngData copies the words into a temporary surface and streams
 * the encoded bytes into a Data through appendToData. Pixel reads undo premultiplication on the
 * way out, and pixelAtPoint maps points to pixels by the picture's scale.
 */
#include "platform/uikit/render/RenderedImage.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// State of one PNG read: the source bytes and how many cairo has consumed so far.
struct ReadCursor {
  const Data& data;
  std::size_t offset = 0;
};

cairo_status_t readFromData(void* closure, unsigned char* buffer, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  // Subtracting first cannot overflow, because offset only grows after this check and so never
  // passes count; a short stream makes the whole decode fail.
  if (cursor->data.count() - cursor->offset < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(buffer, cursor->data.bytes() + cursor->offset, length);
  cursor->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length) {
  static_cast<Data*>(closure)->append(bytes, length);
  return CAIRO_STATUS_SUCCESS;
}

std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  // Rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. A fully
  // transparent pixel reports 0 for every colour instead of dividing by zero.
  return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
}

}  // namespace

RenderedImage::RenderedImage(int width, int height, CGFloat scale, Pixels premultipliedARGB)
    : RenderedImage(width, height, scale, std::make_shared<const Pixels>(std::move(premultipliedARGB))) {}

RenderedImage::RenderedImage(int width, int height, CGFloat scale, std::shared_ptr<const Pixels> premultipliedARGB)
    : width_(width), height_(height), scale_(scale), premultipliedARGB_(std::move(premultipliedARGB)) {}

Result<RenderedImage, std::string> RenderedImage::fromPNG(const Data& png, CGFloat scale) {
  ReadCursor cursor{png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromData, &cursor);
  // On failure cairo hands back an error surface rather than null, so its status is read and that
  // surface is still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::string reason = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return Result<RenderedImage, std::string>::failure("not a readable PNG: " + reason);
  }
  // The pixels are copied out, so the surface can be destroyed right after.
  RenderedImage image = fromCairoSurface(surface, scale);
  cairo_surface_destroy(surface);
  return Result<RenderedImage, std::string>::success(std::move(image));
}

RenderedImage RenderedImage::fromCairoSurface(cairo_surface_t* surface, CGFloat scale) {
  // Flushing makes any pending drawing land in the data read below.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  // Rows may be padded past width * 4 bytes, so each row is found by the stride and only width
  // words of it are copied.
  const int stride = cairo_image_surface_get_stride(surface);
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  const unsigned char* rows = cairo_image_surface_get_data(surface);
  // Filled row by row as it is copied: zeroing it first would touch every page twice.
  Pixels pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    pixels.insert(pixels.end(), row, row + width);
  }
  // RGB24 leaves the top byte of each word unspecified, so it is forced to full alpha.
  if (opaque) {
    for (std::uint32_t& pixel : pixels) {
      pixel |= 0xFF000000U;
    }
  }
  return RenderedImage(width, height, scale, std::move(pixels));
}

RenderedImage::Pixel RenderedImage::pixel(int x, int y) const {
  // Any coordinate outside the picture, on either side, yields the all-zero transparent pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return {};
  }
  const std::uint32_t word = (*premultipliedARGB_)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                                   static_cast<std::size_t>(x)];
  const std::uint32_t alpha = word >> 24;
  return {unpremultiply((word >> 16) & 0xFF, alpha), unpremultiply((word >> 8) & 0xFF, alpha),
          unpremultiply(word & 0xFF, alpha), static_cast<std::uint8_t>(alpha)};
}

RenderedImage::Pixel RenderedImage::pixelAtPoint(CGPoint point) const {
  // Floor rather than truncation, so a point slightly left of or above the origin maps to -1 and
  // reads transparent; at scale 2, point 1.5 is pixel 3.
  return pixel(static_cast<int>(std::floor(point.x * scale_)), static_cast<int>(std::floor(point.y * scale_)));
}

Result<Data, std::string> RenderedImage::pngData() const {
  // Zero width or height is refused before any surface is made.
  if (width_ == 0 || height_ == 0) {
    return Result<Data, std::string>::failure("an empty picture has no PNG form");
  }
  // A private copy, because the surface is made over writable memory while the shared pixels are
  // const and may be held by other pictures.
  Pixels pixels = *premultipliedARGB_;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4);
  Data png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendToData, &png);
  // Destroyed before the status is checked, so the surface is released on both paths.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    return Result<Data, std::string>::failure(std::string("PNG encoding failed: ") + cairo_status_to_string(status));
  }
  return Result<Data, std::string>::success(std::move(png));
}

}  // namespace platform
