#include "panel/views/PassthroughView.h"

namespace morvik {

std::shared_ptr<platform::UIView> PassthroughView::hitTest(platform::CGPoint point,
                                                           const platform::UIEvent* event) const {
  auto hit = UIView::hitTest(point, event);
  if (hit.get() != this) {
    return hit;
  }
  const auto forwarding = eventForwardingView();
  // A forwarding view that holds this one would ask it again, without end;
  // its other subviews are asked anyway once this answers nil.
  if (!forwarding || isDescendant(*forwarding)) {
    return nullptr;
  }
  return forwarding->hitTest(convertTo(point, forwarding.get()), event);
}

}  // namespace morvik
