#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"
#include "platform/uikit/touches/UITouch.h"

namespace platform {

class UIGestureRecognizer;
class UIView;

enum class UIEventType { touches = 0, motion = 1, remoteControl = 2, presses = 3 };

// What the window delivers at one instant: the touches on the screen, the
// ones that changed among them. Made by the event source for one delivery.
class MORVIK_PLATFORM_EXPORT UIEvent {
public:
  UIEvent(UITouchSet touches, TimeInterval timestamp) : touches_(std::move(touches)), timestamp_(timestamp) {}

  UIEventType type() const { return UIEventType::touches; }
  TimeInterval timestamp() const { return timestamp_; }
  const UITouchSet& allTouches() const { return touches_; }
  // The touches that landed on `view`.
  UITouchSet touches(const UIView& view) const;
  // The touches delivered to `recognizer`.
  UITouchSet touches(const UIGestureRecognizer& recognizer) const;

private:
  UITouchSet touches_;
  TimeInterval timestamp_;
};

}  // namespace platform
