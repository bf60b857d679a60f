#include "platform/uikit/render/ViewRenderer.h"

#include <cairo.h>

#include <cassert>
#include <cmath>

#include "platform/coregraphics/CGContext.h"
#include "platform/foundation/Thread.h"
#include "platform/uikit/UIView.h"

namespace platform {

RenderedImage ViewRenderer::render(const UIView& view, CGFloat scale) {
  assert(Thread::isMainThread());
  const CGRect bounds = view.bounds();
  const int width = static_cast<int>(std::ceil(bounds.width() * scale));
  const int height = static_cast<int>(std::ceil(bounds.height() * scale));
  if (width <= 0 || height <= 0) {
    return RenderedImage(0, 0, scale, {});
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  {
    CGContext context(cairo);
    context.scaleBy(scale, scale);
    context.translateBy(-bounds.minX(), -bounds.minY());
    view.layer()->renderInBoundsSpace(context);
  }
  cairo_destroy(cairo);
  RenderedImage image = RenderedImage::fromCairoSurface(surface, scale);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace platform
