#pragma once

#include <functional>

#include "platform/uikit/UIView.h"

namespace morvik {

// How blanking and restoring a view's look is shown: inside a
// cross-dissolve transition of the view when its current skeleton
// configuration has one (the show's while blanking, the hide's while
// restoring), at once otherwise. Either way the block gets the view before
// the call returns, so it may refer to the caller's locals.
struct SkeletonTransition {
  static void run(platform::UIView& view, const std::function<void(platform::UIView& view)>& block);
};

}  // namespace morvik
