/*
 * The default touch handlers pass each phase on unchanged to `next()`, so touches climb the
 * responder chain until an override stops them, and they are dropped where `next()` is empty.
 */
#include "platform/uikit/UIResponder.h"

namespace platform {

void UIResponder::touchesBegan(const UITouchSet& touches, const UIEvent* event) {
  // The local shared pointer keeps the next responder alive for the whole call.
  if (const auto following = next()) {
    following->touchesBegan(touches, event);
  }
}

void UIResponder::touchesMoved(const UITouchSet& touches, const UIEvent* event) {
  if (const auto following = next()) {
    following->touchesMoved(touches, event);
  }
}

void UIResponder::touchesEnded(const UITouchSet& touches, const UIEvent* event) {
  if (const auto following = next()) {
    following->touchesEnded(touches, event);
  }
}

void UIResponder::touchesCancelled(const UITouchSet& touches, const UIEvent* event) {
  if (const auto following = next()) {
    following->touchesCancelled(touches, event);
  }
}

}  // namespace platform
