#pragma once

#include "platform/uikit/UIView.h"

namespace morvik {

// Hears how a show, an update and a hide of a view tree go, for its root.
// A notifying show gives its root one (SkeletonFlowHandler); the root's
// hide takes it away again.
class SkeletonFlowDelegate {
public:
  virtual ~SkeletonFlowDelegate() = default;

  virtual void willBeginShowingSkeletons(platform::UIView& root) = 0;
  virtual void didShowSkeletons(platform::UIView& root) = 0;
  virtual void willBeginUpdatingSkeletons(platform::UIView& root) = 0;
  virtual void didUpdateSkeletons(platform::UIView& root) = 0;
  virtual void willBeginHidingSkeletons(platform::UIView& root) = 0;
  virtual void didHideSkeletons(platform::UIView& root) = 0;
};

}  // namespace morvik
