#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/touches/UITouch.h"

namespace platform {

class UIEvent;

// An object that takes part in the responder chain: views, their
// controllers and windows. A touch method the receiver does not handle goes
// on to `next()`, as the platform's defaults do, so an override that wants
// the chain to see the touches too calls the base. Main thread only.
class MORVIK_PLATFORM_EXPORT UIResponder : public NSObject {
public:
  // The responder after this one; nil at the end of the chain.
  virtual std::shared_ptr<UIResponder> next() const { return nullptr; }

  virtual void touchesBegan(const UITouchSet& touches, const UIEvent* event);
  virtual void touchesMoved(const UITouchSet& touches, const UIEvent* event);
  virtual void touchesEnded(const UITouchSet& touches, const UIEvent* event);
  virtual void touchesCancelled(const UITouchSet& touches, const UIEvent* event);

  // Gives up the keyboard focus. Nothing takes that focus here (there is no
  // keyboard), so this does nothing and answers that it gave it up.
  virtual bool resignFirstResponder() { return true; }
};

}  // namespace platform
