#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"
#include "platform/objc/NSObject.h"
#include "platform/quartzcore/animation/CAMediaTimingFunction.h"

namespace platform {

class CAAnimation;
class CALayer;

// Told when an animation ends: `finished` is true when its active time ran
// out, false when it was removed first. Never inside the call that removed it.
class MORVIK_PLATFORM_EXPORT CAAnimationDelegate {
public:
  virtual ~CAAnimationDelegate() = default;
  virtual void animationDidStop(const CAAnimation& animation, bool finished) = 0;
};

// What an animation shows outside its active time: nothing (`removed`),
// its last values (`forwards`), its first values before it begins
// (`backwards`), or both.
enum class CAMediaTimingFillMode { removed, forwards, backwards, both };

// The base of layer animations: timing shared by every kind. A layer keeps
// a copy of the animation it is given (`CALayer::add`), stamped with a token
// of its own; the original stays free to change and to reuse.
//
// Time: the animation begins at `beginTime` (media time; 0 means when it is
// added), runs `duration` seconds (0 means the current transaction's
// duration, or inside a group the group's), backwards again when it
// autoreverses, `repeatCount` times (0 counts as once; infinity for ever),
// with `timingFunction` (nil: linear) shaping each pass. Main thread only.
class MORVIK_PLATFORM_EXPORT CAAnimation : public NSObject {
public:
  static constexpr float infinity = std::numeric_limits<float>::infinity();

  TimeInterval beginTime() const { return beginTime_; }
  void setBeginTime(TimeInterval time) { beginTime_ = time; }
  TimeInterval duration() const { return duration_; }
  void setDuration(TimeInterval duration) { duration_ = duration; }
  float repeatCount() const { return repeatCount_; }
  void setRepeatCount(float count) { repeatCount_ = count; }
  bool autoreverses() const { return autoreverses_; }
  void setAutoreverses(bool autoreverses) { autoreverses_ = autoreverses; }
  CAMediaTimingFillMode fillMode() const { return fillMode_; }
  void setFillMode(CAMediaTimingFillMode mode) { fillMode_ = mode; }
  const std::shared_ptr<const CAMediaTimingFunction>& timingFunction() const { return timingFunction_; }
  void setTimingFunction(std::shared_ptr<const CAMediaTimingFunction> function) {
    timingFunction_ = std::move(function);
  }
  bool isRemovedOnCompletion() const { return removedOnCompletion_; }
  void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
  // Held strongly, as on the platform; copies share it.
  const std::shared_ptr<CAAnimationDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<CAAnimationDelegate> delegate) { delegate_ = std::move(delegate); }

  // The token of a layer's copy, unique in the process; 0 on an animation
  // that was never added. Code that must not act on a newer animation than
  // its own compares tokens.
  std::uint64_t token() const { return token_; }

  // Everything the animation takes: duration × 2 when it autoreverses ×
  // repeats; nullopt for an endless one.
  std::optional<TimeInterval> activeDuration() const;

  // A fresh copy with the same settings and no token.
  virtual std::shared_ptr<CAAnimation> copy() const = 0;

  // Writes the animation's values at `elapsed` seconds after its begin into
  // `presentation` (a copy of `model` with the earlier animations applied).
  void apply(TimeInterval elapsed, CALayer& presentation, const CALayer& model) const;

protected:
  CAAnimation() = default;
  CAAnimation(const CAAnimation& other);

  // Writes the values `localTime` seconds into one pass of `duration`
  // seconds (the animation's own, or its group's when it has none).
  virtual void applyAt(TimeInterval localTime, TimeInterval duration, CALayer& presentation,
                       const CALayer& model) const = 0;
  // The progress of the timing function at a fraction of a pass.
  double progressAt(double timeFraction) const;

private:
  friend class CAAnimationEngine;
  friend class CAAnimationGroup;

  // Where `elapsed` falls within one pass of `duration` seconds, or nullopt
  // when the animation shows nothing then.
  std::optional<TimeInterval> localTime(TimeInterval elapsed, TimeInterval duration) const;

  TimeInterval beginTime_ = 0;
  TimeInterval duration_ = 0;
  float repeatCount_ = 0;
  bool autoreverses_ = false;
  CAMediaTimingFillMode fillMode_ = CAMediaTimingFillMode::removed;
  std::shared_ptr<const CAMediaTimingFunction> timingFunction_;
  bool removedOnCompletion_ = true;
  std::shared_ptr<CAAnimationDelegate> delegate_;
  std::uint64_t token_ = 0;
};

}  // namespace platform
