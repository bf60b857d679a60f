#pragma once

#include <cstdint>

#include "platform/uikit/UIView.h"

namespace morvik {

// Which views of a tree are active: carrying a skeleton themselves, or
// through a skeletonable descendant. Each walk has its own number, and a
// view's answer is noted on the view under it: a walk that asks about every
// view of a tree works each out once, in time linear in the tree's size
// however deep it is, and allocates nothing. The answers hold while nothing
// under the views asked about changes: a walk asks about a view before it
// changes anything under it, and starts a new one where a table or a
// collection swaps its rows. A view the skeleton keeps nothing on (a root
// that is not skeletonable) is worked out again when asked again. Main
// thread only.
class SkeletonActivity {
public:
  SkeletonActivity();
  bool isActive(const platform::UIView& view);

private:
  std::uint64_t walk_;
};

}  // namespace morvik
