/*
 * Wraps the bitmap's premultiplied pixels in a cairo image surface without copying them. A pattern
 * matrix maps that surface onto `rect`, and the context is clipped to `rect` before painting it or
 * using it as a mask. The context is restored and the pattern and surface are destroyed before
 * returning.
 */
#include "platform/uikit/image/ImageDrawing.h"

#include <cairo.h>

namespace platform {

void drawBitmap(const RenderedImage& bitmap, const CGRect& rect, CGContext& context, const CGColorRef& maskColor) {
  // An empty bitmap or rect draws nothing; the check also keeps the scale below from dividing by a
  // zero rect size.
  if (bitmap.width() == 0 || bitmap.height() == 0 || rect.width() <= 0 || rect.height() <= 0) {
    return;
  }
  // Cairo only reads a source surface; the pixels are never written through it.
  auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.premultipliedARGB().data()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                                 bitmap.height(), bitmap.width() * 4);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_matrix_t toPixels;
  cairo_matrix_init_scale(&toPixels, bitmap.width() / rect.width(), bitmap.height() / rect.height());
  // The translate is applied before the scale, so a point p maps to (p − origin) × pixels per
  // point. For a 200×100 bitmap in a rect at (10, 20) sized 100×50, the point (60, 45) maps to
  // (50, 25) × 2 = (100, 50), the bitmap's centre.
  cairo_matrix_translate(&toPixels, -rect.minX(), -rect.minY());
  cairo_pattern_set_matrix(pattern, &toPixels);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  // Pad repeats the edge pixels, so filtering at the rect's border does not blend in transparency.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);

  cairo_t* cairo = context.cairo();
  cairo_save(cairo);
  cairo_rectangle(cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
  cairo_clip(cairo);
  if (maskColor) {
    const auto rgba = maskColor->sRGBComponents();
    cairo_set_source_rgba(cairo, rgba[0], rgba[1], rgba[2], rgba[3]);
    // Only the pattern's alpha is used, and it is painted in the mask colour's sRGB components.
    cairo_mask(cairo, pattern);
  } else {
    cairo_set_source(cairo, pattern);
    cairo_paint(cairo);
  }
  // Restoring drops the clip and the source that refers to the pattern before both are destroyed.
  cairo_restore(cairo);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(surface);
}

}  // namespace platform
