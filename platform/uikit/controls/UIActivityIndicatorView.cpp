/*
 * A spinner whose visibility follows its state: startAnimating, stopAnimating and
 * setHidesWhenStopped all end in updateHidden, and didInit applies the starting state. The style
 * sets the size only, and draw strokes twelve spokes in the current colour, each one more
 * transparent going round the circle.
 */
#include "platform/uikit/controls/UIActivityIndicatorView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/uikit/UIGraphics.h"

namespace platform {
namespace {

bool isLarge(UIActivityIndicatorViewStyle style) {
  // Only whiteLarge and large give 37 points; every other style gives 20.
  return style == UIActivityIndicatorViewStyle::large || style == UIActivityIndicatorViewStyle::whiteLarge;
}

}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect{0, 0, isLarge(style) ? 37.0 : 20.0, isLarge(style) ? 37.0 : 20.0}), style_(style) {}

void UIActivityIndicatorView::didInit() {
  UIView::didInit();
  // Stopped with hidesWhenStopped set is the starting state, so the view starts hidden.
  updateHidden();
}

void UIActivityIndicatorView::setColor(std::shared_ptr<UIColor> color) {
  // Null resets to system grey, which keeps color_ non-null for draw.
  color_ = color ? std::move(color) : UIColor::systemGray();
}

void UIActivityIndicatorView::startAnimating() {
  animating_ = true;
  updateHidden();
}

void UIActivityIndicatorView::stopAnimating() {
  animating_ = false;
  updateHidden();
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  updateHidden();
}

void UIActivityIndicatorView::updateHidden() { setHidden(hidesWhenStopped_ && !animating_); }

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
  const CGFloat side = isLarge(style_) ? 37 : 20;
  return {side, side};
}

CGSize UIActivityIndicatorView::sizeThatFits(CGSize) const { return intrinsicContentSize(); }

void UIActivityIndicatorView::draw(const CGRect&) const {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (context == nullptr) {
    return;
  }
  constexpr int kSpokes = 12;
  const CGRect box = bounds();
  // The radius comes from the shorter side: a 20 by 20 box gives radius 10, a line width of 2, and
  // spokes running from 4.5 to 9 points out.
  const CGFloat radius = std::min(box.width(), box.height()) / 2;
  const CGPoint centre{box.midX(), box.midY()};
  const auto rgba = color_->rgba();
  context->setLineWidth(radius * 0.2);
  cairo_set_line_cap(context->cairo(), CAIRO_LINE_CAP_ROUND);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    const CGFloat angle = 2 * std::numbers::pi * spoke / kSpokes;
    // Spoke 0 keeps the full alpha, spoke 6 keeps 0.65 of it, and spoke 11 keeps about 0.36.
    const CGFloat fade = 1 - 0.7 * spoke / kSpokes;
    context->setStrokeColor(*UIColor::withRed(rgba.red, rgba.green, rgba.blue, rgba.alpha * fade)->cgColor());
    CGPath path;
    // Angle 0 points straight up, and y grows downward, so spoke 3 at a quarter turn points right:
    // the spokes go clockwise.
    path.move({centre.x + std::sin(angle) * radius * 0.45, centre.y - std::cos(angle) * radius * 0.45});
    path.addLine({centre.x + std::sin(angle) * radius * 0.9, centre.y - std::cos(angle) * radius * 0.9});
    context->addPath(path);
    context->strokePath();
  }
}

}  // namespace platform
