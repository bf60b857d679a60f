#pragma once

#include <memory>
#include <unordered_map>

#include "platform/uikit/UIView.h"

namespace morvik {

// Which views of a tree are active: carrying a skeleton themselves, or
// through a skeletonable descendant. Each view is worked out once and then
// remembered, so that a walk that asks about every view of a tree costs
// time linear in the tree's size, however deep it is. The answers hold
// while nothing under the views asked about changes: a walk asks about a
// view before it changes anything under it, and starts a new one where a
// table or a collection swaps its rows. The views asked about are kept
// alive until it goes. Main thread only.
class SkeletonActivity {
public:
  bool isActive(const platform::UIView& view);

private:
  struct Answer {
    std::shared_ptr<const platform::UIView> view;
    bool active = false;
  };
  std::unordered_map<const platform::UIView*, Answer> answers_;
};

}  // namespace morvik
