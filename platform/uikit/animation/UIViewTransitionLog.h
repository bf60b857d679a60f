#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/uikit/animation/UIViewAnimationOptions.h"

namespace platform {

class UIView;

// Keeps the transitions asked of views (`UIView::transition`) while it
// lives, oldest first: a transition draws nothing here, so tests read what
// was asked. Logs nest; the newest one alive records. Main thread only.
class UIViewTransitionLog {
public:
  struct Record {
    std::weak_ptr<UIView> view;
    TimeInterval duration;
    UIViewAnimationOptions options;
  };

  UIViewTransitionLog();
  ~UIViewTransitionLog();
  UIViewTransitionLog(const UIViewTransitionLog&) = delete;
  UIViewTransitionLog& operator=(const UIViewTransitionLog&) = delete;

  const std::vector<Record>& records() const { return records_; }

  // Notes a transition in the log alive, if any.
  static void record(const std::shared_ptr<UIView>& view, TimeInterval duration, UIViewAnimationOptions options);

private:
  static inline UIViewTransitionLog* current_ = nullptr;

  UIViewTransitionLog* outer_;
  std::vector<Record> records_;
};

}  // namespace platform
