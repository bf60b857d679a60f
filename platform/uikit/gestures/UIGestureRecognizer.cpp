/*
 * Runs the base recognizer's state machine, its target-action list and its record of touches.
 * Subclasses call setState from their touch methods; a move out of possible asks the TouchSequence
 * (or TouchSequence::verdictAlone when none is set) for a verdict, then enters the state, parks it
 * in waitingState_, or fails. enter sends the actions at once, or only marks them pending while
 * delivering_ is set, so that sendActionsIfPending sends them after the touch method returns.
 * noteTouches keeps the touch list and the last window point and window, which location and
 * convertFromWindow read.
 */
#include "platform/uikit/gestures/UIGestureRecognizer.h"

#include <algorithm>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/gestures/TouchSequence.h"

namespace platform {

void UIGestureRecognizer::addAction(std::weak_ptr<void> target, const void* identity, std::string actionKey,
                                    std::function<void(void*, UIGestureRecognizer&)> invoke) {
  // An entry counts as a duplicate only while its target is alive, so a new object at a freed
  // address can still be added with the same action.
  const bool known = std::any_of(targets_.begin(), targets_.end(), [&](const TargetAction& each) {
    return each.identity == identity && each.actionKey == actionKey && !each.target.expired();
  });
  if (!known) {
    targets_.push_back({std::move(target), identity, std::move(actionKey), std::move(invoke)});
  }
}

// A null target matches every identity and an empty key every action, so removeActions(nullptr,
// {}) clears the whole list.
void UIGestureRecognizer::removeActions(const void* target, const std::string& actionKey) {
  std::erase_if(targets_, [&](const TargetAction& each) {
    return (target == nullptr || each.identity == target) && (actionKey.empty() || each.actionKey == actionKey);
  });
}

// Enabling only sets the flag; everything after the second return runs on disabling.
void UIGestureRecognizer::setEnabled(bool enabled) {
  if (enabled == enabled_) {
    return;
  }
  enabled_ = enabled;
  if (enabled) {
    return;
  }
  // Keeps this recognizer alive while the cancel actions run, even if an action drops its last
  // other owner.
  const auto self = sharedFrom(this);
  waitingState_.reset();
  if (isRunning()) {
    state_ = UIGestureRecognizerState::cancelled;
    sendActions();
  }
  if (sequence_ != nullptr) {
    // Only sets the flag; the class comment ties it to keeping the recognizer out of the rest of
    // the touch.
    outOfSequence_ = true;
  }
  // Ended, cancelled or failed states go straight back to possible, clearing the touches and
  // calling reset.
  if (state_ != UIGestureRecognizerState::possible) {
    returnToPossible();
  }
}

// From possible only began, ended and failed are taken, so changed or cancelled there is dropped;
// from began or changed only changed, ended and cancelled are taken; from a finished state every
// call is ignored.
void UIGestureRecognizer::setState(UIGestureRecognizerState state) {
  using State = UIGestureRecognizerState;
  if (state_ == State::possible) {
    if (state == State::began || state == State::ended) {
      const auto verdict =
          sequence_ != nullptr ? sequence_->mayLeavePossible(*this) : TouchSequence::verdictAlone(*this);
      if (verdict == TouchSequence::Verdict::proceed) {
        waitingState_.reset();
        enter(state);
        if (sequence_ != nullptr) {
          sequence_->didLeavePossible(*this);
        }
      } else if (verdict == TouchSequence::Verdict::wait) {
        // Parked rather than entered: per the class comment the move happens once the recognizers
        // this one waits for have failed, and a later failed or proceed clears it.
        waitingState_ = state;
      } else {
        waitingState_.reset();
        state_ = State::failed;
      }
    } else if (state == State::failed) {
      waitingState_.reset();
      state_ = State::failed;
    }
    return;
  }
  // For example, a pan already in changed that calls setState(began) is ignored.
  if (isRunning() && (state == State::changed || state == State::ended || state == State::cancelled)) {
    enter(state);
  }
}

void UIGestureRecognizer::enter(UIGestureRecognizerState state) {
  state_ = state;
  // delivering_ is never set in this file; while it is true, the actions wait for
  // sendActionsIfPending.
  if (delivering_) {
    actionsPending_ = true;
  } else {
    sendActions();
  }
}

void UIGestureRecognizer::sendActionsIfPending() {
  // The flag is cleared before sending, so one pending mark sends once.
  if (std::exchange(actionsPending_, false)) {
    sendActions();
  }
}

void UIGestureRecognizer::sendActions() {
  const auto self = sharedFrom(this);
  // Dead targets are pruned here, so the list does not keep growing with expired entries.
  std::erase_if(targets_, [](const TargetAction& each) { return each.target.expired(); });
  // Taken before the first call: an action may add or remove targets.
  std::vector<std::pair<std::shared_ptr<void>, std::function<void(void*, UIGestureRecognizer&)>>> calls;
  calls.reserve(targets_.size());
  for (const TargetAction& each : targets_) {
    // Each lock gives a strong reference that the snapshot holds until the last call returns.
    if (auto target = each.target.lock()) {
      calls.emplace_back(std::move(target), each.invoke);
    }
  }
  for (const auto& [target, invoke] : calls) {
    invoke(target.get(), *this);
  }
}

// Clearing waitingState_ and actionsPending_ ensures nothing from the finished touch is entered or
// sent later.
void UIGestureRecognizer::returnToPossible() {
  state_ = UIGestureRecognizerState::possible;
  waitingState_.reset();
  actionsPending_ = false;
  touches_.clear();
  reset();
}

void UIGestureRecognizer::noteTouches(const UITouchSet& touches, bool lifting) {
  for (const auto& touch : touches) {
    // The point and window are recorded even for lifted touches, so location still has an answer
    // after the last touch is gone.
    lastWindowLocation_ = touch->location(nullptr);
    lastWindow_ = touch->window();
    const bool known = std::find(touches_.begin(), touches_.end(), touch) != touches_.end();
    if (lifting) {
      std::erase(touches_, touch);
    } else if (!known) {
      touches_.push_back(touch);
    }
  }
}

// With touches at (0, 0) and (10, 20) in the window, each adds half its coordinates, giving (5,
// 10). With none, the last noted point is used, or (0, 0) if there never was one.
CGPoint UIGestureRecognizer::location(const UIView* view) const {
  CGPoint windowPoint = lastWindowLocation_.value_or(CGPoint{});
  if (!touches_.empty()) {
    windowPoint = {};
    for (const auto& touch : touches_) {
      const CGPoint point = touch->location(nullptr);
      windowPoint.x += point.x / static_cast<CGFloat>(touches_.size());
      windowPoint.y += point.y / static_cast<CGFloat>(touches_.size());
    }
  }
  return convertFromWindow(windowPoint, view);
}

CGPoint UIGestureRecognizer::convertFromWindow(CGPoint windowPoint, const UIView* view) const {
  const auto window = lastWindow_.lock();
  // A null view or a window that is gone leaves the point in window coordinates.
  if (view == nullptr || !window) {
    return windowPoint;
  }
  return view->convertFrom(windowPoint, window.get());
}

// These bodies are empty.
void UIGestureRecognizer::touchesBegan(const UITouchSet&, const UIEvent*) {}

void UIGestureRecognizer::touchesMoved(const UITouchSet&, const UIEvent*) {}

void UIGestureRecognizer::touchesEnded(const UITouchSet&, const UIEvent*) {}

void UIGestureRecognizer::touchesCancelled(const UITouchSet&, const UIEvent*) {}

}  // namespace platform
