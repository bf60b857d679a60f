// UIView's block animations; the rest of UIView is in platform/uikit/UIView.cpp.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <source_location>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Clock.h"
#include "platform/quartzcore/CABase.h"
#include "platform/quartzcore/animation/CAAnimationEngine.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/animation/UIViewTransitionLog.h"
#include "platform/uikit/animation/ViewAnimationContext.h"

namespace platform {
namespace {

// Only the curve bits (16–19) choose the function; any value other than the three named curves,
// including curveEaseInOut's 0, gives ease-in-ease-out.
std::shared_ptr<const CAMediaTimingFunction> timingFunctionOf(UIViewAnimationOptions options) {
  const UIViewAnimationOptions curve = options.curve();
  const CAMediaTimingFunctionName name =
      curve == UIViewAnimationOptions::curveEaseIn()    ? CAMediaTimingFunctionName::easeIn
      : curve == UIViewAnimationOptions::curveEaseOut() ? CAMediaTimingFunctionName::easeOut
      : curve == UIViewAnimationOptions::curveLinear()  ? CAMediaTimingFunctionName::linear
                                                        : CAMediaTimingFunctionName::easeInEaseOut;
  return CAMediaTimingFunction::named(name);
}

// The completion is posted to the main loop rather than called here, so animate returns before it
// runs, even for zero duration; an empty completion posts nothing.
void completeNextTurn(std::function<void(bool)> completion, bool finished) {
  if (completion) {
    MainLoop::shared().post([completion = std::move(completion), finished] { completion(finished); },
                            "UIView animation completion", std::source_location::current());
  }
}

// The completion of one animation block: waits for each of its animations
// to end, then tells whether all of them ran out.
class BlockCompletion : public CAAnimationDelegate, public std::enable_shared_from_this<BlockCompletion> {
public:
  // finished starts false when some changed view had no window, so such a block reports unfinished
  // even if all of its animations run out.
  BlockCompletion(std::function<void(bool)> completion, bool finished)
      : completion_(std::move(completion)), finished_(finished) {}

  // Called once per animation before it is added; each stop counts one down.
  void expectOneMore() { ++waiting_; }

  // A later block animates the same property of the same layer and takes
  // over what is shown: on the platform the two add up, so this animation
  // still runs out, and counts as finished once its time is up.
  void supersede(std::uint64_t token, std::chrono::nanoseconds end) { superseded_.emplace(token, end); }

  // A superseded animation's stop is replaced by a stop posted for its recorded end time that
  // reports finished, whatever flag arrived. The entry is erased so that it is handled once.
  void animationDidStop(const CAAnimation& animation, bool finished) override {
    const auto superseded = superseded_.find(animation.token());
    if (superseded == superseded_.end()) {
      stopped(finished);
      return;
    }
    MainLoop::shared().post([self = shared_from_this()] { self->stopped(true); }, superseded->second,
                            "UIView animation run out", std::source_location::current());
    superseded_.erase(superseded);
  }

private:
  // The flag is ANDed across stops, so one unfinished stop makes the whole block report false.
  // Exchanging out the completion when the count reaches zero lets it run at most once.
  void stopped(bool finished) {
    finished_ = finished_ && finished;
    if (--waiting_ == 0 && completion_) {
      std::exchange(completion_, nullptr)(finished_);
    }
  }

  std::function<void(bool)> completion_;
  bool finished_;
  int waiting_ = 0;
  // Animation token to the time that animation was due to end.
  std::map<std::uint64_t, std::chrono::nanoseconds> superseded_;
};

// Lets the block animation that `layer` runs under `key`, if any, run out
// although the new one replaces it.
void supersedeRunning(const CALayer& layer, const std::string& key) {
  // Only a running animation whose delegate is a BlockCompletion and whose active duration has a
  // value gets marked.
  const auto running = layer.animation(key);
  const auto owner = running ? std::dynamic_pointer_cast<BlockCompletion>(running->delegate()) : nullptr;
  const auto active = running ? running->activeDuration() : std::nullopt;
  if (owner && active) {
    owner->supersede(running->token(), nanosecondsFromTimeInterval(running->beginTime() + *active));
  }
}

}  // namespace

void UIView::animate(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
                     const std::function<void()>& animations, std::function<void(bool finished)> completion) {
  std::vector<ViewAnimationContext::Change> changes;
  {
    // The block runs while the recording context lives. Afterwards the layer already reads back
    // each new value, which becomes the animation's end, and the change keeps the value from
    // before.
    ViewAnimationContext context(ViewAnimationContext::Mode::recording);
    if (animations) {
      animations();
    }
    changes = context.changes();
  }
  // With zero or negative duration the changes stay applied as made, and the completion is posted
  // reporting true.
  if (duration <= 0) {
    completeNextTurn(std::move(completion), true);
    return;
  }
  bool allInWindows = true;
  std::vector<std::pair<std::shared_ptr<CALayer>, std::shared_ptr<CABasicAnimation>>> moves;
  for (const auto& change : changes) {
    const auto& layer = change.view->layer();
    const auto to = layer->valueForKeyPath(change.keyPath);
    // A key path with no value, or one set back to its old value, needs no animation.
    if (!to || *to == change.from) {
      continue;
    }
    // A view outside any window changes without animation and makes the block report unfinished.
    if (!change.view->window()) {
      allInWindows = false;
      continue;
    }
    auto animation = make<CABasicAnimation>(change.keyPath);
    animation->setFromValue(change.from);
    animation->setToValue(*to);
    animation->setDuration(duration);
    animation->setTimingFunction(timingFunctionOf(options));
    if (options.contains(UIViewAnimationOptions::repeat())) {
      animation->setRepeatCount(CAAnimation::infinity);
    }
    animation->setAutoreverses(options.contains(UIViewAnimationOptions::autoreverse()));
    // For example, a delay of 0.5 begins the animation 0.5 s after the current media time; filling
    // backwards shows the from value during the wait.
    if (delay > 0) {
      animation->setBeginTime(CACurrentMediaTime() + delay);
      animation->setFillMode(CAMediaTimingFillMode::backwards);
    }
    moves.emplace_back(layer, std::move(animation));
  }
  // With nothing to animate the completion still comes on a later turn, reporting false if any
  // change was skipped for lacking a window.
  if (moves.empty()) {
    completeNextTurn(std::move(completion), allInWindows);
    return;
  }
  const auto blockCompletion = std::make_shared<BlockCompletion>(std::move(completion), allInWindows);
  for (auto& [layer, animation] : moves) {
    // Each animation is counted before it is added, so its stop decrements a count that already
    // includes it.
    blockCompletion->expectOneMore();
    animation->setDelegate(blockCompletion);
    const std::string key = animation->keyPath();
    // This must run before the add, which replaces the running animation under the same key so the
    // old one could no longer be found.
    supersedeRunning(*layer, key);
    // Keying by key path makes a later block on the same property replace this animation.
    CAAnimationEngine::shared().add(*layer, std::move(animation), key, false);
  }
}

void UIView::animate(TimeInterval duration, const std::function<void()>& animations,
                     std::function<void(bool finished)> completion) {
  animate(duration, 0, UIViewAnimationOptions::curveEaseInOut(), animations, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& view, TimeInterval duration, UIViewAnimationOptions options,
                        const std::function<void()>& animations, std::function<void(bool finished)> completion) {
  // The changes apply at once without animation and the transition is only logged. The completion
  // is posted for now plus the duration (a negative duration is clamped to 0) and reports true.
  performWithoutAnimation(animations);
  UIViewTransitionLog::record(view, duration, options);
  if (completion) {
    MainLoop::shared().post([completion = std::move(completion)] { completion(true); },
                            Clock::shared().uptime() + nanosecondsFromTimeInterval(std::max(duration, 0.0)),
                            "UIView transition completion", std::source_location::current());
  }
}

// The suppressing context lasts exactly as long as this call, so only changes made inside actions
// fall under it.
void UIView::performWithoutAnimation(const std::function<void()>& actions) {
  ViewAnimationContext context(ViewAnimationContext::Mode::suppressing);
  if (actions) {
    actions();
  }
}

}  // namespace platform
