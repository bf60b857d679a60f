#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Data.h"
#include "platform/swift/Result.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A picture of a view tree in device pixels, for people to look at (as PNG)
// and for tests to probe. A value type: copies share the pixels, which no
// one changes while a picture holds them.
class MORVIK_PLATFORM_EXPORT RenderedImage {
public:
  // Cairo's premultiplied native-endian ARGB words, row by row.
  using Pixels = std::vector<std::uint32_t>;

  // One pixel, not premultiplied.
  struct Pixel {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
  };

  RenderedImage() = default;
  RenderedImage(int width, int height, CGFloat scale, Pixels premultipliedARGB);
  // Over pixels the caller may share and reuse once no picture holds them.
  RenderedImage(int width, int height, CGFloat scale, std::shared_ptr<const Pixels> premultipliedARGB);

  // A copy of a cairo image surface's pixels (ARGB32, or RGB24 taken as opaque).
  static RenderedImage fromCairoSurface(cairo_surface_t* surface, CGFloat scale);
  // Decodes a PNG; the scale is 1 unless given.
  static Result<RenderedImage, std::string> fromPNG(const Data& png, CGFloat scale = 1);

  int width() const { return width_; }
  int height() const { return height_; }
  CGFloat scale() const { return scale_; }
  // A pixel by its pixel coordinates; outside the picture a transparent one.
  Pixel pixel(int x, int y) const;
  // The pixel under a point measured, in points, from the picture's top-left
  // corner (the drawn view's bounds origin).
  Pixel pixelAtPoint(CGPoint point) const;

  Result<Data, std::string> pngData() const;
  // The pixels as cairo's premultiplied native-endian ARGB words, row by row.
  const Pixels& premultipliedARGB() const { return *premultipliedARGB_; }

private:
  int width_ = 0;
  int height_ = 0;
  CGFloat scale_ = 1;
  std::shared_ptr<const Pixels> premultipliedARGB_;
};

}  // namespace platform
