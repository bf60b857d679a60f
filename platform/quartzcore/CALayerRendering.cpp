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
  // Combines the colour's own alpha with the opacity: alpha 1 at opacity 0.5 gives 0.5.
  const CGFloat alpha = components[3] * opacity;
  const auto withAlpha = [&](CGFloat value) {
    components[3] = value;
    return CGColor(CGColorSpace::extendedSRGB, {components.begin(), components.end()});
  };
  context.saveGState();
  // The offset moves the whole shadow, and it is undone at restoreGState.
  context.translateBy(offset.width, offset.height);
  context.setFillColor(withAlpha(alpha));
  context.addPath(outline);
  context.fillPath();
  // A zero radius gives only the hard-edged fill.
  if (radius > 0) {
    CGPath outside;
    // The huge square plus the outline, clipped even-odd, leaves only the area outside the
    // outline. The strokes then never darken the filled inside.
    outside.addRect(CGRect{-1e6, -1e6, 2e6, 2e6});
    outside.addPath(outline);
    context.addPath(outside);
    context.clip(CGPathFillRule::evenOdd);
    // Per-stroke alpha chosen so that all six strokes overlapping at the edge composite back to
    // `alpha`. For 0.5 it is 1 − 0.5^(1/6) ≈ 0.109, and 0.891^6 ≈ 0.5.
    context.setStrokeColor(withAlpha(1 - std::pow(1 - alpha, 1.0 / kSteps)));
    for (int step = 1; step <= kSteps; ++step) {
      // Line widths 2r·step/6, half of each outside the outline: r = 6 gives widths 2 to 12,
      // reaching 1 to 6 beyond the edge. Fewer strokes overlap farther out, so the shadow fades to
      // nothing at r.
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
  // Width 3 gives a line width of 6, and the clip keeps the inner 3.
  context.setLineWidth(2 * width);
  context.addPath(outline);
  context.strokePath();
  context.restoreGState();
}

}  // namespace

CGPath CALayer::boundsOutline() const {
  // Corners left out of maskedCorners_ get radius 0 and stay square. The radii are passed as
  // minX-minY, maxX-minY, maxX-maxY, minX-maxY.
  const auto radius = [&](CACornerMask corner) { return maskedCorners_.contains(corner) ? cornerRadius_ : 0; };
  CGPath outline;
  outline.addRoundedRect(bounds_, radius(CACornerMask::layerMinXMinYCorner()),
                         radius(CACornerMask::layerMaxXMinYCorner()), radius(CACornerMask::layerMaxXMaxYCorner()),
                         radius(CACornerMask::layerMinXMaxYCorner()));
  return outline;
}

// What a layer shows is its presentation while it animates, its model otherwise.
void CALayer::render(CGContext& context) const {
  // A presentation copy is made only while animations run.
  const std::shared_ptr<CALayer> presented = animations_.empty() ? nullptr : presentation();
  const CALayer& shown = presented ? *presented : *this;
  // A hidden or fully transparent layer skips its whole subtree.
  if (shown.hidden_ || shown.opacity_ <= 0) {
    return;
  }
  context.saveGState();
  // Same mapping as convertToSuperlayer. With size 100×40, zero origin, anchor (0.5, 0.5),
  // position (200, 100) and identity transform, bounds point (0, 0) lands at (150, 80).
  context.translateBy(shown.position_.x, shown.position_.y);
  context.concatenate(shown.transform_);
  context.translateBy(-shown.anchorPoint_.x * shown.bounds_.size.width - shown.bounds_.origin.x,
                      -shown.anchorPoint_.y * shown.bounds_.size.height - shown.bounds_.origin.y);
  renderShown(shown, context);
  context.restoreGState();
}

void CALayer::renderInBoundsSpace(CGContext& context) const {
  const std::shared_ptr<CALayer> presented = animations_.empty() ? nullptr : presentation();
  // No position or transform is pushed here; the caller's context is already in bounds space.
  renderShown(presented ? *presented : *this, context);
}

void CALayer::renderShown(const CALayer& shown, CGContext& context) const {
  // Tested again because renderInBoundsSpace reaches this without render's check.
  if (shown.hidden_ || shown.opacity_ <= 0) {
    return;
  }
  cairo_t* cairo = context.cairo();
  const bool translucent = shown.opacity_ < 1;
  if (translucent) {
    // The whole subtree is composited once at the opacity, so overlapping sublayers do not show
    // through each other.
    context.beginTransparencyLayer();
  }
  // Uses this layer's mask_; its render places the mask in this layer's bounds space, where the
  // context already is.
  if (mask_) {
    cairo_push_group(cairo);
  }
  renderContents(shown, context);
  if (mask_) {
    // The contents become the source and the mask's rendered alpha becomes the coverage.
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
    context.endTransparencyLayer(shown.opacity_);
  }
}

void CALayer::renderContents(const CALayer& shown, CGContext& context) const {
  const CGPath outline = shown.boundsOutline();
  // No shadow when masksToBounds is set. A shadowPath, when set, replaces the outline.
  if (!shown.masksToBounds_ && shown.shadowColor_ && shown.shadowOpacity_ > 0) {
    drawShadow(context, shown.shadowPath_.value_or(outline), *shown.shadowColor_, shown.shadowOpacity_,
               shown.shadowOffset_, shown.shadowRadius_);
  }
  if (shown.backgroundColor_) {
    context.setFillColor(*shown.backgroundColor_);
    context.addPath(outline);
    context.fillPath();
  }
  // The clip limits the content and the sublayers, but not the border drawn after restoreGState.
  context.saveGState();
  if (shown.masksToBounds_) {
    context.addPath(outline);
    context.clip();
  }
  shown.drawInContext(context);
  // Sublayers come from this layer, not `shown`, since a presentation copy has none. Each sublayer
  // picks its own presentation.
  for (const auto& sublayer : sublayers_) {
    sublayer->render(context);
  }
  context.restoreGState();
  if (shown.borderWidth_ > 0 && shown.borderColor_) {
    // Drawn after the sublayers, so the border lies over them.
    drawBorder(context, outline, shown.borderWidth_, *shown.borderColor_);
  }
}

void CALayer::drawInContext(CGContext& context) const {
  // During rendering `this` may be the presentation copy, which keeps the model's delegate. If the
  // weak delegate is gone, nothing is drawn.
  if (const auto drawer = delegate()) {
    context.saveGState();
    drawer->drawLayer(*this, context);
    context.restoreGState();
  }
}

}  // namespace platform
