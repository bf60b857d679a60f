#include "platform/uikit/image/UIGraphicsImageContext.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIScreen.h"

namespace platform {
namespace {

// The largest side cairo makes an image surface of, in pixels.
constexpr double kMaximumPixelSide = 32767;

// One begun context; a size that makes no image (empty, not finite, or too
// large) makes one without a surface, so that begin and end still pair.
struct ImageContext {
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  std::unique_ptr<CGContext> context;
  CGFloat scale = 1;
};

std::vector<ImageContext>& imageContexts() {
  static std::vector<ImageContext> contexts;
  return contexts;
}

}  // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale) {
  ImageContext entry;
  entry.scale = scale > 0 ? scale : UIScreen::main()->scale();
  // Compared as doubles first: a NaN or huge side must not reach the cast.
  const double width = std::ceil(size.width * entry.scale);
  const double height = std::ceil(size.height * entry.scale);
  const auto usable = [](double side) { return side > 0 && side <= kMaximumPixelSide; };
  cairo_surface_t* surface = nullptr;
  if (usable(width) && usable(height)) {
    surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                         static_cast<int>(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {  // out of memory
      cairo_surface_destroy(surface);
      surface = nullptr;
    }
  }
  if (surface != nullptr) {
    entry.surface = surface;
    entry.cairo = cairo_create(entry.surface);
    entry.context = std::make_unique<CGContext>(entry.cairo);
    entry.context->scaleBy(entry.scale, entry.scale);
    UIGraphicsPushContext(*entry.context);
  }
  imageContexts().push_back(std::move(entry));
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
  if (imageContexts().empty() || imageContexts().back().surface == nullptr) {
    return nullptr;
  }
  const ImageContext& current = imageContexts().back();
  return make<UIImage>(RenderedImage::fromCairoSurface(current.surface, current.scale));
}

void UIGraphicsEndImageContext() {
  if (imageContexts().empty()) {
    return;
  }
  ImageContext& current = imageContexts().back();
  if (current.surface != nullptr) {
    UIGraphicsPopContext();
    current.context.reset();
    cairo_destroy(current.cairo);
    cairo_surface_destroy(current.surface);
  }
  imageContexts().pop_back();
}

}  // namespace platform
