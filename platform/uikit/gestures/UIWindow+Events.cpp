// UIWindow's delivery of touches; the rest of UIWindow is in platform/uikit/UIWindow.cpp.
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/gestures/TouchSequence.h"
#include "platform/uikit/touches/UIEvent.h"

namespace platform {

void UIWindow::sendEvent(const UIEvent& event) {
  const auto self = sharedFrom(this);
  for (const auto& touch : event.allTouches()) {
    // Only a new touch with no view yet is hit-tested, so its view stays fixed for the rest of the
    // touch.
    if (touch->phase() == UITouchPhase::began && !touch->view()) {
      touch->setView(hitTest(touch->location(nullptr), &event));
    }
  }
  if (!touchSequence_) {
    touchSequence_ = std::make_shared<TouchSequence>();
  }
  // The local copy keeps the sequence alive during deliver. The later comparison avoids dropping a
  // newer sequence installed while this one was delivering.
  const auto sequence = touchSequence_;
  if (sequence->deliver(event) && touchSequence_ == sequence) {
    touchSequence_.reset();
  }
}

}  // namespace platform
