/*
 * Records view transitions into the innermost live log. The constructor and destructor push and
 * pop it on a static stack.
 */
#include "platform/uikit/animation/UIViewTransitionLog.h"

namespace platform {

UIViewTransitionLog::UIViewTransitionLog() : outer_(current_) { current_ = this; }

// Logs must be destroyed in reverse order of creation, or current_ would point at a dead log.
UIViewTransitionLog::~UIViewTransitionLog() { current_ = outer_; }

void UIViewTransitionLog::record(const std::shared_ptr<UIView>& view, TimeInterval duration,
                                 UIViewAnimationOptions options) {
  if (current_ != nullptr) {
    current_->records_.push_back({view, duration, options});
  }
}

}  // namespace platform
