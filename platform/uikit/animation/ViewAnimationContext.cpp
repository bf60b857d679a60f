/*
 * Notes each view property's pre-change shown value into the innermost context.
 */
#include "platform/uikit/animation/ViewAnimationContext.h"

#include <algorithm>
#include <cstring>

#include "platform/uikit/UIView.h"

namespace platform {

ViewAnimationContext::ViewAnimationContext(Mode mode) : mode_(mode), outer_(current_) { current_ = this; }

ViewAnimationContext::~ViewAnimationContext() { current_ = outer_; }

void ViewAnimationContext::note(UIView& view, const char* keyPath) {
  // A suppressing context is current, so it swallows the change, and the outer context never hears
  // of it.
  if (mode_ == Mode::suppressing) {
    return;
  }
  // Only the first change of a property is kept, so from stays the value from before the block.
  const bool noted = std::any_of(changes_.begin(), changes_.end(), [&](const Change& change) {
    return change.view.get() == &view && std::strcmp(change.keyPath, keyPath) == 0;
  });
  if (noted) {
    return;
  }
  const CALayer& layer = *view.layer();
  const auto shown =
      layer.hasAnimations() ? layer.presentation()->valueForKeyPath(keyPath) : layer.valueForKeyPath(keyPath);
  // A key path the layer cannot answer is not noted.
  if (shown) {
    changes_.push_back({sharedFrom(&view), keyPath, *shown});
  }
}

}  // namespace platform
