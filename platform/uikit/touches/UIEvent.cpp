/*
 * Filters one event's touches by the view each landed on or by the recognizers each goes to,
 * matching by identity and keeping the event's order.
 */
#include "platform/uikit/touches/UIEvent.h"

#include <algorithm>

namespace platform {

UITouchSet UIEvent::touches(const UIView& view) const {
  UITouchSet found;
  for (const auto& touch : touches_) {
    if (touch->view().get() == &view) {
      found.push_back(touch);
    }
  }
  return found;
}

UITouchSet UIEvent::touches(const UIGestureRecognizer& recognizer) const {
  UITouchSet found;
  for (const auto& touch : touches_) {
    const auto& recognizers = touch->gestureRecognizers();
    // A touch is added once even if the recognizer appears in its list more than once.
    if (std::any_of(recognizers.begin(), recognizers.end(),
                    [&](const auto& each) { return each.get() == &recognizer; })) {
      found.push_back(touch);
    }
  }
  return found;
}

}  // namespace platform
