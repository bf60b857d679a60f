/*
 * Keeps a clamped progress value and paints it in `draw` into the current graphics context: first
 * the track across the whole bounds, then the done share from the leading edge.
 */
#include "platform/uikit/controls/UIProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIGraphics.h"

namespace platform {

UIProgressView::UIProgressView(UIProgressViewStyle style) : style_(style) {}

void UIProgressView::setProgress(float progress) {
  // NaN counts as nothing done.
  progress_ = std::isnan(progress) ? 0.0F : std::clamp(progress, 0.0F, 1.0F);
}

// The animated flag is ignored.
void UIProgressView::setProgress(float progress, bool) { setProgress(progress); }

// No natural width; the height is 2 points.
CGSize UIProgressView::intrinsicContentSize() const { return {noIntrinsicMetric, 2}; }

void UIProgressView::draw(const CGRect&) const {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (context == nullptr) {
    return;
  }
  const CGRect box = bounds();
  // A track colour that was set always wins; otherwise the bar style paints no track.
  const auto track =
      trackTintColor_ ? trackTintColor_ : (style_ == UIProgressViewStyle::bar ? nullptr : UIColor::withWhite(0.89, 1));
  if (track) {
    context->setFillColor(*track->cgColor());
    context->fill(box);
  }
  // For example, a width of 200 at progress 0.25 gives 50: from minX to minX+50 left to right, or
  // from maxX-50 to maxX right to left.
  const CGFloat done = box.width() * progress_;
  const bool rightToLeft = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
  context->setFillColor(*(progressTintColor_ ? progressTintColor_ : tintColor())->cgColor());
  context->fill({rightToLeft ? box.maxX() - done : box.minX(), box.minY(), done, box.height()});
}

}  // namespace platform
