#pragma once

#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/quartzcore/animation/CAAnimation.h"

namespace platform {

// Animations that run together on one layer, on the group's time: each
// begins at its own `beginTime` within the group, a child without a
// duration lasts as long as the group, and the group's timing (repeats,
// autoreversing, its timing function) applies to all of them.
class MORVIK_PLATFORM_EXPORT CAAnimationGroup : public CAAnimation {
public:
  CAAnimationGroup() = default;
  CAAnimationGroup(const CAAnimationGroup& other);

  const std::vector<std::shared_ptr<CAAnimation>>& animations() const { return animations_; }
  void setAnimations(std::vector<std::shared_ptr<CAAnimation>> animations) { animations_ = std::move(animations); }

  // Copies the children as well.
  std::shared_ptr<CAAnimation> copy() const override;

protected:
  void applyAt(TimeInterval localTime, TimeInterval duration, CALayer& presentation,
               const CALayer& model) const override;

private:
  std::vector<std::shared_ptr<CAAnimation>> animations_;
};

}  // namespace platform
