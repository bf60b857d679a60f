/*
 * Wraps a borrowed cairo context in the platform's drawing calls: transforms, paths, colours,
 * fills, strokes, clips, gradients and transparency layers. Each call maps onto one or a few cairo
 * calls. State such as the current path, source, fill rule and matrix therefore lives in cairo,
 * and saveGState and restoreGState bracket it. Paths are appended with addPath or addRect and then
 * consumed by fillPath, strokePath or clip. Colours are converted to sRGB and clamped before cairo
 * sees them.
 */
#include "platform/coregraphics/CGContext.h"

#include <cairo.h>

#include <algorithm>

namespace platform {
namespace {

// sRGB components cut to what an 8-bit surface can show.
std::array<CGFloat, 4> drawableComponents(const CGColor& color) {
  std::array<CGFloat, 4> components = color.sRGBComponents();
  for (CGFloat& component : components) {
    // Extended-range values such as 1.08 or −0.02 become 1 and 0; alpha is clamped the same way.
    component = std::clamp(component, 0.0, 1.0);
  }
  return components;
}

void setSource(cairo_t* cairo, const CGColor& color) {
  const auto [red, green, blue, alpha] = drawableComponents(color);
  cairo_set_source_rgba(cairo, red, green, blue, alpha);
}

cairo_fill_rule_t cairoRule(CGPathFillRule rule) {
  return rule == CGPathFillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

}  // namespace

void CGContext::saveGState() { cairo_save(cairo_); }

void CGContext::restoreGState() { cairo_restore(cairo_); }

void CGContext::translateBy(CGFloat x, CGFloat y) { cairo_translate(cairo_, x, y); }

void CGContext::scaleBy(CGFloat x, CGFloat y) { cairo_scale(cairo_, x, y); }

void CGContext::concatenate(const CGAffineTransform& transform) {
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty);
  cairo_transform(cairo_, &matrix);
}

void CGContext::addPath(const CGPath& path) {
  for (const CGPathElement& element : path.elements()) {
    switch (element.type) {
      case CGPathElement::Type::moveToPoint:
        // Each element appends to cairo's current path rather than replacing it, so several
        // addPath calls build one path.
        cairo_move_to(cairo_, element.point.x, element.point.y);
        break;
      case CGPathElement::Type::addLineToPoint:
        cairo_line_to(cairo_, element.point.x, element.point.y);
        break;
      case CGPathElement::Type::addArc:
        // Clockwise on a y-down screen is cairo's direction of increasing angles.
        if (element.clockwise) {
          // cairo_arc goes toward increasing angles; when endAngle is below startAngle, cairo adds
          // 2π to it, so the sweep still runs in the stated direction.
          cairo_arc(cairo_, element.center.x, element.center.y, element.radius, element.startAngle, element.endAngle);
        } else {
          cairo_arc_negative(cairo_, element.center.x, element.center.y, element.radius, element.startAngle,
                             element.endAngle);
        }
        break;
      case CGPathElement::Type::closeSubpath:
        cairo_close_path(cairo_);
        break;
    }
  }
}

void CGContext::addRect(const CGRect& rect) {
  // Passing min edges and absolute sizes draws a negative-size rect as its standardised form;
  // cairo_rectangle also closes the subpath.
  cairo_rectangle(cairo_, rect.minX(), rect.minY(), rect.width(), rect.height());
}

// Fill and stroke colours share the single cairo source, so the later call wins for both; set the
// colour right before the fill or stroke it is meant for.
void CGContext::setFillColor(const CGColor& color) { setSource(cairo_, color); }

void CGContext::setStrokeColor(const CGColor& color) { setSource(cairo_, color); }

void CGContext::setLineWidth(CGFloat width) { cairo_set_line_width(cairo_, width); }

void CGContext::fillPath(CGPathFillRule rule) {
  // The rule stays in cairo's state after this call; the default argument sets it back to winding
  // on the next plain fillPath.
  cairo_set_fill_rule(cairo_, cairoRule(rule));
  cairo_fill(cairo_);
}

void CGContext::strokePath() { cairo_stroke(cairo_); }

void CGContext::clip(CGPathFillRule rule) {
  cairo_set_fill_rule(cairo_, cairoRule(rule));
  cairo_clip(cairo_);
}

void CGContext::fill(const CGRect& rect) {
  // This is appended to any path already pending, so leftover elements are filled along with the
  // rect.
  addRect(rect);
  fillPath();
}

void CGContext::drawLinearGradient(const std::vector<CGColorRef>& colors, const std::vector<CGFloat>& locations,
                                   CGPoint start, CGPoint end) {
  // With no colours, nothing is painted and no pattern is created.
  if (colors.empty()) {
    return;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  for (std::size_t index = 0; index < colors.size(); ++index) {
    CGFloat offset = 0;
    // Locations are used only when there is one per colour; otherwise the stops are spaced evenly,
    // so three colours sit at 0, 0.5 and 1. A lone colour without a location sits at 0 and,
    // padded, fills everything.
    if (locations.size() == colors.size()) {
      offset = locations[index];
    } else if (colors.size() > 1) {
      offset = static_cast<CGFloat>(index) / static_cast<CGFloat>(colors.size() - 1);
    }
    const auto [red, green, blue, alpha] =
        colors[index] ? drawableComponents(*colors[index]) : std::array<CGFloat, 4>{};
    cairo_pattern_add_color_stop_rgba(pattern, std::clamp(offset, 0.0, 1.0), red, green, blue, alpha);
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cairo_, pattern);
  // cairo_paint covers the whole clip and ignores the current path; clip first to confine the
  // gradient.
  cairo_paint(cairo_);
  // cairo_set_source took its own reference, so the pattern stays the source after this release
  // until the source is replaced.
  cairo_pattern_destroy(pattern);
}

void CGContext::beginTransparencyLayer() { cairo_push_group(cairo_); }

void CGContext::endTransparencyLayer(CGFloat alpha) {
  // The group replaces the current source, so a fill colour set before the layer must be set again
  // afterwards. Each end must pair with an earlier begin.
  cairo_pop_group_to_source(cairo_);
  cairo_paint_with_alpha(cairo_, std::clamp(alpha, 0.0, 1.0));
}

}  // namespace platform
