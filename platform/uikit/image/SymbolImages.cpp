/*
 * Draws only the "chevron.right" symbol. It is a two-segment, round-capped black stroke on a new
 * ARGB surface that is 0.6 × pointSize wide and pointSize high, scaled to pixels. The stroke width
 * comes from a weight table, and the surface is turned into a RenderedImage and then released. Any
 * other name, or a non-positive point size, gives nothing.
 */
#include "platform/uikit/image/SymbolImages.h"

#include <cairo.h>

#include <cmath>

namespace platform {
namespace {

// Stroke width as a fraction of the point size, by weight (raw value order).
constexpr CGFloat kStrokeByWeight[] = {0.10, 0.04, 0.06, 0.08, 0.10, 0.11, 0.125, 0.14, 0.16, 0.18};

}  // namespace

std::optional<RenderedImage> drawSymbol(std::string_view name, const UIImageSymbolConfiguration& configuration,
                                        CGFloat scale) {
  if (name != "chevron.right" || configuration.pointSize <= 0) {
    return std::nullopt;
  }
  const CGFloat height = configuration.pointSize;
  const CGFloat width = 0.6 * height;
  // At point size 17 and scale 2, the chevron is 10.2 × 17 points, which becomes ceil(20.4) = 21
  // by 34 pixels.
  const int pixelWidth = static_cast<int>(std::ceil(width * scale));
  const int pixelHeight = static_cast<int>(std::ceil(height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
  cairo_t* cairo = cairo_create(surface);
  // After scaling, the path below is in points, not pixels.
  cairo_scale(cairo, scale, scale);
  cairo_set_source_rgba(cairo, 0, 0, 0, 1);
  // The table is indexed by the weight's raw value; raw 4 at size 17 gives 0.10 × 17 = 1.7 points.
  cairo_set_line_width(cairo, kStrokeByWeight[static_cast<long>(configuration.weight)] * height);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  // The arms start at 30% of the width, at 15% and 85% of the height, and meet at 75% of the width
  // at mid-height.
  cairo_move_to(cairo, 0.3 * width, 0.15 * height);
  cairo_line_to(cairo, 0.75 * width, 0.5 * height);
  cairo_line_to(cairo, 0.3 * width, 0.85 * height);
  cairo_stroke(cairo);
  cairo_destroy(cairo);
  RenderedImage image = RenderedImage::fromCairoSurface(surface, scale);
  // The surface is released right after RenderedImage::fromCairoSurface returns.
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace platform
