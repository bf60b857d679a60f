#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/dispatch/DispatchWorkItem.h"
#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonConfig.h"
#include "skeleton/flow/SkeletonFlowDelegate.h"
#include "skeleton/layers/SkeletonLayer.h"

namespace morvik {

// Whether a view carries a skeleton now; a view that never had one is `off`.
enum class SkeletonStatus { on, off };

// The skeleton's state of each view, kept on the view itself (associated
// objects) so that any view can take part. A value never set, or one of
// another type, reads as the default. Main thread only.
//
// The marking properties are the host's: setting them only stores the
// value, which the next show reads. The rest belong to the skeleton's flows.
struct SkeletonViewProperties {
  // --- Marking (the host's)
  // Default false.
  static bool isSkeletonable(const platform::UIView& view);
  static void setIsSkeletonable(platform::UIView& view, bool skeletonable);
  // Default false.
  static bool isHiddenWhenSkeletonIsActive(const platform::UIView& view);
  static void setIsHiddenWhenSkeletonIsActive(platform::UIView& view, bool hidden);
  // Default true.
  static bool isUserInteractionDisabledWhenSkeletonIsActive(const platform::UIView& view);
  static void setIsUserInteractionDisabledWhenSkeletonIsActive(platform::UIView& view, bool disabled);
  // Default: the shared appearance's at the time of reading.
  static float skeletonCornerRadius(const platform::UIView& view);
  static void setSkeletonCornerRadius(platform::UIView& view, float radius);

  // --- State (the skeleton's)
  static SkeletonStatus skeletonStatus(const platform::UIView& view);
  static void setSkeletonStatus(platform::UIView& view, SkeletonStatus status);
  // Whether any live view's status is on, found without walking any tree.
  static bool isAnyStatusOn();
  static std::optional<SkeletonLayer> skeletonLayer(const platform::UIView& view);
  static void setSkeletonLayer(platform::UIView& view, std::optional<SkeletonLayer> layer);
  static std::optional<SkeletonConfig> currentSkeletonConfig(const platform::UIView& view);
  static void setCurrentSkeletonConfig(platform::UIView& view, std::optional<SkeletonConfig> config);
  // The same, copied into the view's configuration in place when it has one.
  static void setCurrentSkeletonConfig(platform::UIView& view, const SkeletonConfig& config);
  // The current configuration's transition, read or changed without a copy
  // of the rest; nullopt, or nothing changed, without a configuration.
  static std::optional<SkeletonTransitionStyle> currentSkeletonTransition(const platform::UIView& view);
  static void setCurrentSkeletonTransition(platform::UIView& view, const SkeletonTransitionStyle& transition);
  // The animation the current configuration runs, read without a copy of
  // the rest; nullopt without a configuration or with one not animated.
  static std::optional<SkeletonLayerAnimation> currentSkeletonAnimation(const platform::UIView& view);
  // The root's, from a show that notifies until its hide (held strongly).
  static std::shared_ptr<SkeletonFlowDelegate> skeletonFlowDelegate(const platform::UIView& view);
  static void setSkeletonFlowDelegate(platform::UIView& view, std::shared_ptr<SkeletonFlowDelegate> delegate);
  static bool isSkeletonAnimated(const platform::UIView& view);
  static void setIsSkeletonAnimated(platform::UIView& view, bool animated);
  // A show waiting to start, which a new show or a hide cancels.
  static std::shared_ptr<platform::DispatchWorkItem> delayedShowSkeletonWorkItem(const platform::UIView& view);
  static void setDelayedShowSkeletonWorkItem(platform::UIView& view, std::shared_ptr<platform::DispatchWorkItem> item);

  // What a walk over the tree last worked out about the view's activity
  // (SkeletonActivity): the walk's number and its answer. A memo, so it can
  // be noted on a view read as const; nullptr on a view the skeleton keeps
  // nothing on.
  struct ActivityMemo {
    std::uint64_t walk = 0;
    bool active = false;
  };
  static ActivityMemo* activityMemo(const platform::UIView& view);
};

}  // namespace morvik
