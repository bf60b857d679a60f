#pragma once

#include <memory>
#include <vector>

#include "platform/quartzcore/animation/CAAnimationValue.h"

namespace platform {

class UIView;

// Where view animations learn what their blocks changed. While a block of
// `UIView::animate` or of a property animator runs, a recording context is
// open, and each animatable property a view changes (its layer's "position",
// "bounds", "opacity", "transform", "backgroundColor") is noted once, with
// the value it showed just before: the presentation while it already
// animates. A suppressing context (`performWithoutAnimation`, transitions)
// hides the outer one. Contexts nest as the blocks do. Main thread only.
class ViewAnimationContext {
public:
  enum class Mode { recording, suppressing };

  struct Change {
    std::shared_ptr<UIView> view;
    const char* keyPath;
    CAAnimationValue from;
  };

  // Opens the context; it closes when destroyed.
  explicit ViewAnimationContext(Mode mode);
  ~ViewAnimationContext();
  ViewAnimationContext(const ViewAnimationContext&) = delete;
  ViewAnimationContext& operator=(const ViewAnimationContext&) = delete;

  // In the order first changed.
  const std::vector<Change>& changes() const { return changes_; }

  // Called by a view before it changes an animatable property.
  static void willChange(UIView& view, const char* keyPath) {
    if (current_ != nullptr) {
      current_->note(view, keyPath);
    }
  }

private:
  void note(UIView& view, const char* keyPath);

  static inline ViewAnimationContext* current_ = nullptr;

  Mode mode_;
  ViewAnimationContext* outer_;
  std::vector<Change> changes_;
};

}  // namespace platform
