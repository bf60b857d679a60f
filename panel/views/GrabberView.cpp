/*
 * Paints the bar with its starting colour, clips drawing to its bounds, and lets touches on the
 * bar fall through.
 */
#include "panel/views/GrabberView.h"

namespace morvik {

void GrabberView::didInit() {
  UIView::didInit();
  setBackgroundColor(barColor_);
}

void GrabberView::layoutSubviews() {
  UIView::layoutSubviews();
  layer()->setMasksToBounds(true);
}

std::shared_ptr<platform::UIView> GrabberView::hitTest(platform::CGPoint point, const platform::UIEvent* event) const {
  auto hit = UIView::hitTest(point, event);
  // A null result for the bar itself sends the touch on to views below it.
  return hit.get() == this ? nullptr : hit;
}

}  // namespace morvik
