#include "platform/uikit/render/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <memory>

#include "platform/coregraphics/CGContext.h"
#include "platform/foundation/Thread.h"
#include "platform/uikit/UIView.h"

namespace platform {
namespace {

// The longest side of a picture cairo draws; a larger one is empty.
constexpr int kLargestSide = 32767;

// A cleared buffer for the next picture: the last picture's once no picture
// holds it any more and the size is the same, so that the kernel need not
// fault in and zero megabytes of fresh pages for every picture; else a new
// one, which the renderer keeps in turn. Main thread only.
std::shared_ptr<RenderedImage::Pixels> clearedPixels(std::size_t count) {
  static std::shared_ptr<RenderedImage::Pixels> kept;
  if (kept && kept.use_count() == 1 && kept->size() == count) {
    // Every holder has let go: what they read happened before their release.
    std::atomic_thread_fence(std::memory_order_acquire);
    std::fill(kept->begin(), kept->end(), 0U);
  } else {
    kept = std::make_shared<RenderedImage::Pixels>(count);
  }
  return kept;
}

}  // namespace

RenderedImage ViewRenderer::render(const UIView& view, CGFloat scale) {
  assert(Thread::isMainThread());
  const CGRect bounds = view.bounds();
  const int width = static_cast<int>(std::ceil(bounds.width() * scale));
  const int height = static_cast<int>(std::ceil(bounds.height() * scale));
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    return RenderedImage(0, 0, scale, RenderedImage::Pixels{});
  }
  std::shared_ptr<RenderedImage::Pixels> pixels =
      clearedPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Rows of ARGB32 words need no padding: the stride is the width.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels->data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cairo = cairo_create(surface);
  {
    CGContext context(cairo);
    context.scaleBy(scale, scale);
    context.translateBy(-bounds.minX(), -bounds.minY());
    view.layer()->renderInBoundsSpace(context);
  }
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return RenderedImage(width, height, scale, std::move(pixels));
}

}  // namespace platform
