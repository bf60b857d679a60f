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

// The buffer of the last picture that no copy holds any more, handed back
// by whichever thread let go of it last: the exchange orders that thread's
// reads of it before the renderer clears it. Kept through a plain pointer,
// it stays reachable for the whole process.
std::atomic<RenderedImage::Pixels*> returnedPixels{nullptr};

void giveBack(RenderedImage::Pixels* pixels) { delete returnedPixels.exchange(pixels, std::memory_order_acq_rel); }

// A cleared buffer for the next picture: the one handed back if its size is
// the same, so that the kernel need not fault in and zero megabytes of fresh
// pages for every picture; else a new one. Main thread only.
std::shared_ptr<RenderedImage::Pixels> clearedPixels(std::size_t count) {
  std::unique_ptr<RenderedImage::Pixels> pixels(returnedPixels.exchange(nullptr, std::memory_order_acquire));
  if (pixels && pixels->size() == count) {
    std::fill(pixels->begin(), pixels->end(), 0U);
  } else {
    pixels = std::make_unique<RenderedImage::Pixels>(count);
  }
  return std::shared_ptr<RenderedImage::Pixels>(pixels.release(), giveBack);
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
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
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
