/*
 * Copies its children deeply and drives them on the group's time. The group's own timing picks the
 * local time and its timing function reshapes it. Each child then maps that time through its own
 * beginTime, duration and fill mode.
 */
#include "platform/quartzcore/animation/CAAnimationGroup.h"

namespace platform {

CAAnimationGroup::CAAnimationGroup(const CAAnimationGroup& other) : CAAnimation(other) {
  for (const auto& child : other.animations_) {
    animations_.push_back(child ? child->copy() : nullptr);
  }
}

std::shared_ptr<CAAnimation> CAAnimationGroup::copy() const { return make<CAAnimationGroup>(*this); }

void CAAnimationGroup::applyAt(TimeInterval localTime, TimeInterval duration, CALayer& presentation,
                               const CALayer& model) const {
  // The group's timing function reshapes the time its children see.
  const TimeInterval groupTime = duration > 0 ? progressAt(localTime / duration) * duration : localTime;
  for (const auto& child : animations_) {
    if (!child) {
      continue;
    }
    // A child without its own duration spans the group's pass.
    const TimeInterval childDuration = child->duration() > 0 ? child->duration() : duration;
    if (const auto childTime = child->localTime(groupTime - child->beginTime(), childDuration)) {
      child->applyAt(*childTime, childDuration, presentation, model);
    }
  }
}

}  // namespace platform
