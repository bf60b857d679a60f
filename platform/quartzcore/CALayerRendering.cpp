// Drawing of the layer tree: how CALayer::render paints a layer, its
// sublayers and its mask into a cairo-backed context.
#include <cairo.h>

#include <cmath>

#include "platform/coregraphics/CGContext.h"
#include "platform/quartzcore/CALayer.h"

namespace platform {
namespace {

// The shadow, approximated for review pictures: the outline filled at the
// shadow's alpha, and outside it strokes of growing width whose overlaps fade
// from that alpha at the edge to nothing at the radius.
void drawShadow(CGContext& context, const CGPath& outline, const CGColor& color, float opacity, CGSize offset,
                CGFloat radius) {
  constexpr int kSteps = 6;
  auto components = color.sRGBComponents();
  const CGFloat alpha = components[3] * opacity;
  const auto withAlpha = [&](CGFloat value) {
    components[3] = value;
    return CGColor(CGColorSpace::extendedSRGB, {components.begin(), components.end()});
  };
  context.saveGState();
  context.translateBy(offset.width, offset.height);
  context.setFillColor(withAlpha(alpha));
  context.addPath(outline);
  context.fillPath();
  if (radius > 0) {
    CGPath outside;
    outside.addRect(CGRect{-1e6, -1e6, 2e6, 2e6});
    outside.addPath(outline);
    context.addPath(outside);
    context.clip(CGPathFillRule::evenOdd);
    context.setStrokeColor(withAlpha(1 - std::pow(1 - alpha, 1.0 / kSteps)));
    for (int step = 1; step <= kSteps; ++step) {
      context.setLineWidth(2 * radius * step / kSteps);
      context.addPath(outline);
      context.strokePath();
    }
  }
  context.restoreGState();
}

void drawBorder(CGContext& context, const CGPath& outline, CGFloat width, const CGColor& color) {
  // A stroke twice as wide, clipped to the outline, lies wholly inside it.
  context.saveGState();
  context.addPath(outline);
  context.clip();
  context.setStrokeColor(color);
  context.setLineWidth(2 * width);
  context.addPath(outline);
  context.strokePath();
  context.restoreGState();
}

}  // namespace

CGPath CALayer::boundsOutline() const {
  const auto radius = [&](CACornerMask corner) { return maskedCorners_.contains(corner) ? cornerRadius_ : 0; };
  CGPath outline;
  outline.addRoundedRect(bounds_, radius(CACornerMask::layerMinXMinYCorner()),
                         radius(CACornerMask::layerMaxXMinYCorner()), radius(CACornerMask::layerMaxXMaxYCorner()),
                         radius(CACornerMask::layerMinXMaxYCorner()));
  return outline;
}

void CALayer::render(CGContext& context) const {
  if (hidden_ || opacity_ <= 0) {
    return;
  }
  context.saveGState();
  context.translateBy(position_.x, position_.y);
  context.concatenate(transform_);
  context.translateBy(-anchorPoint_.x * bounds_.size.width - bounds_.origin.x,
                      -anchorPoint_.y * bounds_.size.height - bounds_.origin.y);
  renderInBoundsSpace(context);
  context.restoreGState();
}

void CALayer::renderInBoundsSpace(CGContext& context) const {
  if (hidden_ || opacity_ <= 0) {
    return;
  }
  cairo_t* cairo = context.cairo();
  const bool translucent = opacity_ < 1;
  if (translucent) {
    context.beginTransparencyLayer();
  }
  if (mask_) {
    cairo_push_group(cairo);
  }
  renderContents(context);
  if (mask_) {
    cairo_pattern_t* contents = cairo_pop_group(cairo);
    cairo_push_group(cairo);
    mask_->render(context);
    cairo_pattern_t* coverage = cairo_pop_group(cairo);
    cairo_set_source(cairo, contents);
    cairo_mask(cairo, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(contents);
  }
  if (translucent) {
    context.endTransparencyLayer(opacity_);
  }
}

void CALayer::renderContents(CGContext& context) const {
  const CGPath outline = boundsOutline();
  if (!masksToBounds_ && shadowColor_ && shadowOpacity_ > 0) {
    drawShadow(context, shadowPath_.value_or(outline), *shadowColor_, shadowOpacity_, shadowOffset_, shadowRadius_);
  }
  if (backgroundColor_) {
    context.setFillColor(*backgroundColor_);
    context.addPath(outline);
    context.fillPath();
  }
  context.saveGState();
  if (masksToBounds_) {
    context.addPath(outline);
    context.clip();
  }
  drawInContext(context);
  for (const auto& sublayer : sublayers_) {
    sublayer->render(context);
  }
  context.restoreGState();
  if (borderWidth_ > 0 && borderColor_) {
    drawBorder(context, outline, borderWidth_, *borderColor_);
  }
}

void CALayer::drawInContext(CGContext& context) const {
  if (const auto drawer = delegate()) {
    context.saveGState();
    drawer->drawLayer(*this, context);
    context.restoreGState();
  }
}

}  // namespace platform
