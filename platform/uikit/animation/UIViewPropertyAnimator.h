#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Date.h"
#include "platform/objc/NSObject.h"
#include "platform/quartzcore/animation/CAAnimationValue.h"
#include "platform/uikit/animation/UITimingCurveProvider.h"
#include "platform/uikit/animation/UIViewAnimationOptions.h"

namespace platform {

class CALayer;
class UIView;

enum class UIViewAnimatingState { inactive = 0, active = 1, stopped = 2 };
enum class UIViewAnimatingPosition { end = 0, start = 1, current = 2 };

// Animates views in a run it controls: started, paused, scrubbed, reversed,
// continued with new timing, stopped and finished.
//
// Animation blocks run when the animator starts (or is paused or scrubbed
// for the first time), or at once when added to an active one; like those
// of `UIView::animate` they set the model to its final values at once, and
// the changed properties of views in a window then show the run's progress:
// "where it is" is the presentation. A run goes from one progress to another
// over a time with a timing curve: the first from 0 to 1 over `duration`
// (a spring without a duration takes its settling time); resuming, reversing
// and `continueAnimation` start a new run from the current progress. When a
// run reaches its end the animator finishes there (`.start` when reversed).
//
// Finishing removes the animations, writes the position's values into the
// model (`.end`: already there; `.start`: the values from before the
// blocks; `.current`: what is shown) and runs the completions, in the order
// added, on the next turn of the main loop, never inside a call; the
// animator keeps itself alive until they have run. `stopAnimation(true)`
// leaves the shown values in the model and runs no completion;
// `stopAnimation(false)` holds everything where it is until
// `finishAnimation(at:)`, which raises NSInternalInconsistencyException on
// an animator that is not stopped, as the platform does. Other calls that
// make no sense in the current state (a start after a stop) change nothing.
// Main thread only; made with make<UIViewPropertyAnimator>(…).
class MORVIK_PLATFORM_EXPORT UIViewPropertyAnimator : public NSObject {
public:
  // The kind of the main-loop item that ends a run: a loop that waits for the
  // screen to settle counts it as motion even when it moves no layer.
  static constexpr const char* runEndItemKind = "UIViewPropertyAnimator end";

  UIViewPropertyAnimator(TimeInterval duration, UIViewAnimationCurve curve, std::function<void()> animations = nullptr);
  UIViewPropertyAnimator(TimeInterval duration, CGFloat dampingRatio, std::function<void()> animations = nullptr);
  UIViewPropertyAnimator(TimeInterval duration, std::shared_ptr<const UITimingCurveProvider> timingParameters);
  ~UIViewPropertyAnimator() override;

  void addAnimations(std::function<void()> animations);
  void addCompletion(std::function<void(UIViewAnimatingPosition)> completion);

  void startAnimation();
  void pauseAnimation();
  // Resumes toward the end (or the start when reversed) with new timing (nil:
  // the animator's), the rest taking `durationFactor` × `duration`.
  void continueAnimation(std::shared_ptr<const UITimingCurveProvider> timingParameters, CGFloat durationFactor);
  void stopAnimation(bool withoutFinishing);
  void finishAnimation(UIViewAnimatingPosition position);

  UIViewAnimatingState state() const { return state_; }
  bool isRunning() const { return state_ == UIViewAnimatingState::active && run_.has_value(); }
  bool isReversed() const { return reversed_; }
  // Reversing a running animator turns its run around from where it is.
  void setReversed(bool reversed);
  // The progress, 0…1. Settable while paused (or inactive, which pauses it):
  // the shown values follow it linearly.
  CGFloat fractionComplete() const;
  void setFractionComplete(CGFloat fraction);
  TimeInterval duration() const { return duration_; }
  const std::shared_ptr<const UITimingCurveProvider>& timingParameters() const { return timing_; }
  bool isInterruptible() const { return interruptible_; }
  void setInterruptible(bool interruptible) { interruptible_ = interruptible; }

  // The progress of the shown values now (a spring may pass 1).
  double progress() const;

private:
  // One run: from `from` to `to` progress, starting at `start`, over `length`.
  struct Run {
    std::chrono::nanoseconds start;
    double from;
    double to;
    TimeInterval length;
    std::shared_ptr<const UITimingCurveProvider> timing;
  };
  // A property of a view the animator moves: from `from` to `to` as the
  // progress goes from `startProgress` to 1; `origin` is what it held
  // before the animator first changed it.
  struct Track {
    std::weak_ptr<UIView> view;
    std::shared_ptr<CALayer> layer;
    const char* keyPath;
    CAAnimationValue origin;
    CAAnimationValue from;
    CAAnimationValue to;
    double startProgress;
    std::uint64_t token;

    CAAnimationValue valueAt(double progress) const;
  };
  friend class AnimatorTrackAnimation;

  // Runs the blocks given so far and makes the animator active.
  void activate();
  // Runs a block; what it changes moves as the progress goes from `startProgress` to 1.
  void runBlock(const std::function<void()>& block, double startProgress);
  void beginRun(double target, TimeInterval length, std::shared_ptr<const UITimingCurveProvider> timing);
  // Freezes the progress where it is.
  void freeze();
  void finish(UIViewAnimatingPosition position);
  // Detaches the tracks' animations and writes `valueOf(track)` into the
  // model for each, unless it gives nullopt.
  void dropTracks(const std::function<std::optional<CAAnimationValue>(const Track&)>& valueOf);
  double target() const { return reversed_ ? 0 : 1; }

  TimeInterval duration_;
  std::shared_ptr<const UITimingCurveProvider> timing_;
  UIViewAnimatingState state_ = UIViewAnimatingState::inactive;
  bool reversed_ = false;
  bool interruptible_ = true;
  double pausedProgress_ = 0;
  std::optional<Run> run_;
  std::optional<MainLoop::ItemKey> runEnd_;
  std::vector<std::function<void()>> pendingBlocks_;
  std::vector<std::function<void(UIViewAnimatingPosition)>> completions_;
  std::vector<Track> tracks_;
};

}  // namespace platform
