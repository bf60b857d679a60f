/*
 * Drives view animations from a progress value the animator owns, not from layer time. Blocks run
 * inside a recording ViewAnimationContext, and each property they change on a view in a window
 * becomes a Track. That property's layer gets an AnimatorTrackAnimation, which shows the track's
 * value at the animator's current progress whenever the engine applies it. A Run turns elapsed
 * time into progress through a timing curve, and freeze folds it into pausedProgress_. beginRun
 * posts a main-loop item that calls finish when the run's time is up. finish and
 * stopAnimation(true) both go through dropTracks, which removes the layer animations and writes
 * chosen values back into the model.
 */
#include "platform/uikit/animation/UIViewPropertyAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <source_location>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSException.h"
#include "platform/quartzcore/animation/CAAnimationEngine.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/animation/ViewAnimationContext.h"

namespace platform {

// The layer's side of a track: shows the animator's progress now.
class AnimatorTrackAnimation : public CAPropertyAnimation {
public:
  // Holds the animator weakly, so an animation left on a layer never keeps the animator alive. It
  // holds its track by index into tracks_.
  AnimatorTrackAnimation(std::string keyPath, std::weak_ptr<const UIViewPropertyAnimator> animator, std::size_t track)
      : CAPropertyAnimation(std::move(keyPath)), animator_(std::move(animator)), track_(track) {
    // With an endless repeat and a one-second duration, the layer time never ends it; only the
    // animator's removal by token does.
    setRepeatCount(infinity);  // it ends when the animator removes it
    setDuration(1);
  }
  AnimatorTrackAnimation(const AnimatorTrackAnimation& other) = default;

  std::shared_ptr<CAAnimation> copy() const override { return make<AnimatorTrackAnimation>(*this); }

protected:
  // Ignores both times and reads the animator's progress instead. Pausing therefore holds the
  // shown value, and scrubbing moves it.
  void applyAt(TimeInterval, TimeInterval, CALayer& presentation, const CALayer&) const override {
    const auto animator = animator_.lock();
    // The index check matters because dropTracks empties tracks_ before it removes the animations.
    // A track animation applied in between, or after the animator is gone, writes nothing.
    if (animator && track_ < animator->tracks_.size()) {
      presentation.setValueForKeyPath(keyPath(), animator->tracks_[track_].valueAt(animator->progress()));
    }
  }

private:
  std::weak_ptr<const UIViewPropertyAnimator> animator_;
  std::size_t track_;
};

namespace {

std::chrono::nanoseconds now() { return Clock::shared().uptime(); }

// Writes a value into a view's model through the view, so that layout hears of it.
void writeModel(UIView& view, const char* keyPath, const CAAnimationValue& value) {
  // The setters run without animation so that the write is not noted by an enclosing recording
  // context and does not start an animation of its own.
  UIView::performWithoutAnimation([&] {
    // Each known key path goes through the matching UIView setter, so the view's own state and
    // layout stay in step. Any other key path, or a value of an unexpected type, is written
    // straight onto the layer.
    if (const auto* point = std::get_if<CGPoint>(&value); point && std::strcmp(keyPath, "position") == 0) {
      view.setCenter(*point);
    } else if (const auto* rect = std::get_if<CGRect>(&value); rect && std::strcmp(keyPath, "bounds") == 0) {
      view.setBounds(*rect);
    } else if (const auto* number = std::get_if<CGFloat>(&value); number && std::strcmp(keyPath, "opacity") == 0) {
      view.setAlpha(*number);
    } else if (const auto* transform = std::get_if<CGAffineTransform>(&value);
               transform && std::strcmp(keyPath, "transform") == 0) {
      view.setTransform(*transform);
    } else {
      // The background colour: the layer's resolved colour; the view keeps its own.
      view.layer()->setValueForKeyPath(keyPath, value);
    }
  });
}

}  // namespace

CAAnimationValue UIViewPropertyAnimator::Track::valueAt(double progress) const {
  // Rescales the progress to this track's own span. With startProgress 0.4 and progress 0.7, share
  // is 0.3 / 0.6 = 0.5. A startProgress of 1 or more gives share 1, which avoids dividing by zero.
  const double share = startProgress < 1 ? (progress - startProgress) / (1 - startProgress) : 1;
  // When the two values cannot be interpolated, the track shows its end value.
  return interpolate(from, to, share).value_or(to);
}

UIViewPropertyAnimator::UIViewPropertyAnimator(TimeInterval duration, UIViewAnimationCurve curve,
                                               std::function<void()> animations)
    : UIViewPropertyAnimator(duration, std::make_shared<const UICubicTimingParameters>(curve)) {
  // A null block is dropped. Any other block waits in pendingBlocks_ until activate runs it.
  if (animations) {
    pendingBlocks_.push_back(std::move(animations));
  }
}

UIViewPropertyAnimator::UIViewPropertyAnimator(TimeInterval duration, CGFloat dampingRatio,
                                               std::function<void()> animations)
    : UIViewPropertyAnimator(duration, std::make_shared<const UISpringTimingParameters>(dampingRatio)) {
  if (animations) {
    pendingBlocks_.push_back(std::move(animations));
  }
}

UIViewPropertyAnimator::UIViewPropertyAnimator(TimeInterval duration,
                                               std::shared_ptr<const UITimingCurveProvider> timingParameters)
    : duration_(std::max(duration, 0.0)), timing_(std::move(timingParameters)) {
  // A null timing provider falls back to default cubic timing parameters.
  if (!timing_) {
    timing_ = std::make_shared<const UICubicTimingParameters>();
  }
  // A zero duration takes the curve's natural duration, for example a spring's settling time, and
  // stays 0 when the curve has none.
  if (duration_ == 0) {
    duration_ = timing_->naturalDuration().value_or(0);
  }
}

// Takes every track's animation off its layer. Otherwise the layers would keep animations whose
// weak pointer no longer locks.
UIViewPropertyAnimator::~UIViewPropertyAnimator() {
  for (const Track& track : tracks_) {
    CAAnimationEngine::shared().remove(*track.layer, track.token);
  }
}

void UIViewPropertyAnimator::addAnimations(std::function<void()> animations) {
  // Blocks added to a stopped animator are discarded.
  if (!animations || state_ == UIViewAnimatingState::stopped) {
    return;
  }
  if (state_ == UIViewAnimatingState::active) {
    // On an active animator the block runs at once, and its changes span only what is left. Added
    // at progress 0.4, they move from their shown value to the new one as the progress goes from
    // 0.4 to 1.
    runBlock(animations, progress());  // from where the run is
  } else {
    pendingBlocks_.push_back(std::move(animations));
  }
}

void UIViewPropertyAnimator::addCompletion(std::function<void(UIViewAnimatingPosition)> completion) {
  if (completion) {
    completions_.push_back(std::move(completion));
  }
}

void UIViewPropertyAnimator::activate() {
  state_ = UIViewAnimatingState::active;
  // A reversed animator starts paused at 1, its end, so the first run heads back toward 0.
  pausedProgress_ = reversed_ ? 1 : 0;
  // Empties the pending list before running it, so each block runs once. The state is already
  // active, so a block that adds animations gets them run at once rather than queued.
  const auto blocks = std::exchange(pendingBlocks_, {});
  for (const auto& block : blocks) {
    runBlock(block, 0);
  }
}

void UIViewPropertyAnimator::runBlock(const std::function<void()>& block, double startProgress) {
  std::vector<ViewAnimationContext::Change> changes;
  {
    ViewAnimationContext context(ViewAnimationContext::Mode::recording);
    block();
    changes = context.changes();
  }
  const auto self = std::static_pointer_cast<const UIViewPropertyAnimator>(sharedFrom(this));
  for (const auto& change : changes) {
    const auto& layer = change.view->layer();
    const auto to = layer->valueForKeyPath(change.keyPath);
    // Skips a property whose model value cannot be read, whose value the block left unchanged, or
    // whose view has no window. In all three cases the model simply keeps the block's value, with
    // no motion.
    if (!to || *to == change.from || !change.view->window()) {
      continue;
    }
    CAAnimationValue origin = change.from;
    // A property this animator already moves keeps its first origin, so finishing at the start
    // still restores the value from before any block. Its slot in tracks_ is reused.
    const auto same = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& track) {
      return track.layer == layer && std::strcmp(track.keyPath, change.keyPath) == 0;
    });
    std::size_t index = tracks_.size();
    if (same != tracks_.end()) {
      origin = same->origin;
      index = static_cast<std::size_t>(same - tracks_.begin());
    }
    // The animation's track index is chosen before the track exists. It is either the reused slot
    // or the next free position.
    auto animation = make<AnimatorTrackAnimation>(change.keyPath, self, index);
    const std::uint64_t token = CAAnimationEngine::shared().add(*layer, animation, change.keyPath, false);
    // from is the value the view showed just before the change (its presentation while animating),
    // and to is the new model value.
    Track track{change.view, layer, change.keyPath, origin, change.from, *to, startProgress, token};
    if (index < tracks_.size()) {
      tracks_[index] = std::move(track);
    } else {
      tracks_.push_back(std::move(track));
    }
  }
}

double UIViewPropertyAnimator::progress() const {
  // When no run is in progress, the progress is the frozen value.
  if (!run_) {
    return pausedProgress_;
  }
  const double fraction =
      run_->length > 0 ? std::chrono::duration<double>(now() - run_->start).count() / run_->length : 1;
  // Maps the curve's output onto the run's span. With a run from 0.4 to 1 that is half over on a
  // linear curve, the result is 0.4 + 0.6 × 0.5 = 0.7. A spring's output can pass 1.
  return run_->from + (run_->to - run_->from) * run_->timing->progress(std::min(fraction, 1.0), run_->length);
}

CGFloat UIViewPropertyAnimator::fractionComplete() const { return std::clamp(progress(), 0.0, 1.0); }

void UIViewPropertyAnimator::setFractionComplete(CGFloat fraction) {
  // Scrubbing an inactive animator first runs its blocks and leaves it paused.
  if (state_ == UIViewAnimatingState::inactive) {
    activate();
  }
  // The fraction is applied only while the animator is paused. A running or stopped animator
  // ignores it.
  if (state_ == UIViewAnimatingState::active && !run_) {
    pausedProgress_ = std::clamp(fraction, 0.0, 1.0);
  }
}

void UIViewPropertyAnimator::beginRun(double target, TimeInterval length,
                                      std::shared_ptr<const UITimingCurveProvider> timing) {
  // Reads the progress before freeze clears the old run, so the new run starts exactly where the
  // shown values are.
  const double from = progress();
  freeze();
  run_ = Run{now(), from, target, std::max(length, 0.0), std::move(timing)};
  // A run toward 1 finishes at the end position. Any other target finishes at the start.
  const UIViewAnimatingPosition position = target == 1 ? UIViewAnimatingPosition::end : UIViewAnimatingPosition::start;
  // The pending end holds the animator: a running animator lives until it ends.
  runEnd_ = MainLoop::shared().post(
      [self = std::static_pointer_cast<UIViewPropertyAnimator>(sharedFrom(this)), position] {
        // Clears the key before calling finish, so the freeze inside finish does not try to cancel
        // the item that is already running.
        self->runEnd_.reset();
        self->finish(position);
      },
      run_->start + nanosecondsFromTimeInterval(run_->length), runEndItemKind, std::source_location::current());
}

void UIViewPropertyAnimator::freeze() {
  // The progress must be read before run_ is reset, because progress() depends on the run.
  pausedProgress_ = progress();
  run_.reset();
  if (runEnd_) {
    MainLoop::shared().cancel(*std::exchange(runEnd_, std::nullopt));
  }
}

void UIViewPropertyAnimator::startAnimation() {
  // The first start runs the blocks and then makes a full run over the whole duration.
  if (state_ == UIViewAnimatingState::inactive) {
    activate();
    beginRun(target(), duration_, timing_);
  } else if (state_ == UIViewAnimatingState::active && !run_) {
    // A resumed run takes only the share of duration that is left. Paused at 0.25 with duration 2
    // and target 1, it lasts 1.5 seconds. A running or stopped animator is left alone.
    beginRun(target(), duration_ * std::abs(target() - pausedProgress_), timing_);
  }
}

void UIViewPropertyAnimator::pauseAnimation() {
  // Pausing an inactive animator runs its blocks and leaves the progress at 0, or at 1 when
  // reversed.
  if (state_ == UIViewAnimatingState::inactive) {
    activate();
  } else if (state_ == UIViewAnimatingState::active) {
    freeze();
  }
}

void UIViewPropertyAnimator::continueAnimation(std::shared_ptr<const UITimingCurveProvider> timingParameters,
                                               CGFloat durationFactor) {
  if (state_ == UIViewAnimatingState::stopped) {
    return;
  }
  if (state_ == UIViewAnimatingState::inactive) {
    // Unlike startAnimation, this call also restarts an animator that is already running, from its
    // current progress.
    activate();
  }
  // A negative factor is clamped to 0. That gives a zero-length run, whose progress is at once the
  // target and whose end item is posted for its start time.
  beginRun(target(), duration_ * std::max(durationFactor, 0.0),
           timingParameters ? std::move(timingParameters) : timing_);
}

void UIViewPropertyAnimator::setReversed(bool reversed) {
  if (reversed == reversed_) {
    return;
  }
  reversed_ = reversed;
  // Only a running animator is turned around. On a paused one only the flag changes, and the next
  // start heads for the new target.
  if (isRunning()) {
    // Reversing at progress 0.7 gives a run toward 0 that lasts 0.7 × duration.
    beginRun(target(), duration_ * std::abs(target() - progress()), timing_);
  }
}

void UIViewPropertyAnimator::stopAnimation(bool withoutFinishing) {
  if (state_ != UIViewAnimatingState::active) {
    return;
  }
  freeze();
  // Without finishing, the tracks and completions stay in place. The frozen progress keeps showing
  // until finishAnimation.
  if (!withoutFinishing) {
    state_ = UIViewAnimatingState::stopped;
    return;
  }
  const double at = pausedProgress_;
  // Writes what is shown now into the model. The completions are discarded without running, and
  // the animator can be started again.
  dropTracks([at](const Track& track) { return track.valueAt(at); });
  completions_.clear();
  state_ = UIViewAnimatingState::inactive;
}

void UIViewPropertyAnimator::finishAnimation(UIViewAnimatingPosition position) {
  if (state_ != UIViewAnimatingState::stopped) {
    NSException{std::string(NSInternalInconsistencyException),
                "finishAnimation(at:) may only be called on a stopped animator: call stopAnimation(false) first"}
        .raise();
  }
  finish(position);
}

void UIViewPropertyAnimator::finish(UIViewAnimatingPosition position) {
  // Reads the progress before freezing so that the current position uses the shown value.
  const double at = progress();
  freeze();
  dropTracks([position, at](const Track& track) -> std::optional<CAAnimationValue> {
    switch (position) {
      case UIViewAnimatingPosition::start:
        return track.origin;
      case UIViewAnimatingPosition::current:
        return track.valueAt(at);
      case UIViewAnimatingPosition::end:
        break;
    }
    return std::nullopt;  // the model already holds the end
  });
  state_ = UIViewAnimatingState::inactive;
  // Resets to 0 whatever the direction was. A later start on an inactive animator has no pending
  // blocks left to run.
  pausedProgress_ = 0;
  // Takes the completions out first, so any completions added while they run start a fresh list.
  auto completions = std::exchange(completions_, {});
  if (!completions.empty()) {
    MainLoop::shared().post(
        [self = sharedFrom(this), completions = std::move(completions), position] {
          for (const auto& completion : completions) {
            completion(position);
          }
        },
        "UIViewPropertyAnimator completion", std::source_location::current());
  }
}

void UIViewPropertyAnimator::dropTracks(const std::function<std::optional<CAAnimationValue>(const Track&)>& valueOf) {
  // Empties tracks_ before touching any layer, so track animations that are still attached fail
  // their index check and show nothing.
  const auto tracks = std::exchange(tracks_, {});
  for (const Track& track : tracks) {
    // The value is computed before the animation is removed, from the track's own data.
    const auto value = valueOf(track);
    CAAnimationEngine::shared().remove(*track.layer, track.token);
    // The animation is removed even when the view is gone. The model is written only for a live
    // view and a value that is present.
    if (const auto view = track.view.lock(); view && value) {
      writeModel(*view, track.keyPath, *value);
    }
  }
}

}  // namespace platform
