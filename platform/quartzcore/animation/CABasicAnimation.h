#pragma once

#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/quartzcore/animation/CAAnimation.h"
#include "platform/quartzcore/animation/CAAnimationValue.h"

namespace platform {

// An animation of one layer property, named by its key path ("position",
// "bounds", "opacity", "transform", "backgroundColor", … see
// CALayer::valueForKeyPath).
class MORVIK_PLATFORM_EXPORT CAPropertyAnimation : public CAAnimation {
public:
  const std::string& keyPath() const { return keyPath_; }
  void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }

protected:
  explicit CAPropertyAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}
  CAPropertyAnimation(const CAPropertyAnimation& other) = default;

private:
  std::string keyPath_;
};

// Moves a property from `fromValue` to `toValue`. Without a from value it
// starts from what the property shows when the animation is applied; without
// a to value it ends at the layer's model value.
class MORVIK_PLATFORM_EXPORT CABasicAnimation : public CAPropertyAnimation {
public:
  explicit CABasicAnimation(std::string keyPath = {}) : CAPropertyAnimation(std::move(keyPath)) {}
  CABasicAnimation(const CABasicAnimation& other) = default;

  const std::optional<CAAnimationValue>& fromValue() const { return fromValue_; }
  void setFromValue(std::optional<CAAnimationValue> value) { fromValue_ = std::move(value); }
  const std::optional<CAAnimationValue>& toValue() const { return toValue_; }
  void setToValue(std::optional<CAAnimationValue> value) { toValue_ = std::move(value); }

  std::shared_ptr<CAAnimation> copy() const override;

protected:
  void applyAt(TimeInterval localTime, TimeInterval duration, CALayer& presentation,
               const CALayer& model) const override;

private:
  std::optional<CAAnimationValue> fromValue_;
  std::optional<CAAnimationValue> toValue_;
};

}  // namespace platform
