#pragma once

#include "skeleton/flow/SkeletonFlowDelegate.h"

namespace morvik {

// Tells the app what the skeleton of a root does: each step is posted on the
// default notification centre (SkeletonNotifications) with the root as
// object. A root that begins showing also follows the application's state
// (SkeletonApplicationState) until it begins hiding.
class SkeletonFlowHandler : public SkeletonFlowDelegate {
public:
  void willBeginShowingSkeletons(platform::UIView& root) override;
  void didShowSkeletons(platform::UIView& root) override;
  void willBeginUpdatingSkeletons(platform::UIView& root) override;
  void didUpdateSkeletons(platform::UIView& root) override;
  void willBeginHidingSkeletons(platform::UIView& root) override;
  void didHideSkeletons(platform::UIView& root) override;
};

}  // namespace morvik
