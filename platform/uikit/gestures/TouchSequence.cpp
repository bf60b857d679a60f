/*
 * Runs one touch sequence through the window's recognizers and views. `deliver` lets each new
 * touch join, hands the event to every collected recognizer in order, and after each one settles
 * the recognizers whose move out of possible was held back. It then passes the touches on to their
 * views and calls `finish` once every touch has ended or been cancelled. The class writes
 * recognizer state directly (`sequence_`, `outOfSequence_`, `waitingState_`, `state_`,
 * `delivering_`), bypassing the recognizer's own transitions.
 */
#include "platform/uikit/gestures/TouchSequence.h"

#include <algorithm>
#include <map>

#include "platform/uikit/UIView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "platform/uikit/touches/UIEvent.h"

namespace platform {
namespace {

using State = UIGestureRecognizerState;

bool answers(const std::shared_ptr<UIGestureRecognizerDelegate>& delegate,
             std::optional<bool> (UIGestureRecognizerDelegate::*question)(UIGestureRecognizer&, UIGestureRecognizer&),
             UIGestureRecognizer& first, UIGestureRecognizer& second) {
  // A missing delegate or an unanswered question counts as no.
  return delegate && (delegate.get()->*question)(first, second).value_or(false);
}

bool simultaneous(UIGestureRecognizer& first, UIGestureRecognizer& second) {
  constexpr auto question = &UIGestureRecognizerDelegate::gestureRecognizerShouldRecognizeSimultaneously;
  // Each delegate is asked with its own recognizer first.
  return answers(first.delegate(), question, first, second) || answers(second.delegate(), question, second, first);
}

// Whether `waiting` must wait for `other` to fail.
bool mustWaitFor(UIGestureRecognizer& waiting, UIGestureRecognizer& other) {
  return answers(waiting.delegate(), &UIGestureRecognizerDelegate::gestureRecognizerShouldRequireFailure, waiting,
                 other) ||
         answers(other.delegate(), &UIGestureRecognizerDelegate::gestureRecognizerShouldBeRequiredToFail, other,
                 waiting);
}

bool hasSucceeded(const UIGestureRecognizer& recognizer) {
  const State state = recognizer.state();
  // Possible and failed are the only states that do not count; cancelled counts because the
  // recognizer had begun.
  return state == State::began || state == State::changed || state == State::ended || state == State::cancelled;
}

std::vector<std::shared_ptr<UIGestureRecognizer>> recognizersAbove(const std::shared_ptr<UIView>& view) {
  std::vector<std::shared_ptr<UIGestureRecognizer>> found;
  // Walks from the touch's view up to the root, deepest first; disabled recognizers are left out.
  for (auto each = view; each; each = each->superview()) {
    for (const auto& recognizer : each->gestureRecognizers()) {
      if (recognizer->isEnabled()) {
        found.push_back(recognizer);
      }
    }
  }
  return found;
}

// Whether `touch` landed on an enabled button below the view of `recognizer`.
bool landedOnButtonBelow(const UITouch& touch, const UIGestureRecognizer& recognizer) {
  const auto top = recognizer.view();
  // The recognizer's own view is not checked; if that view is not an ancestor, the walk goes on to
  // the root.
  for (auto each = touch.view(); each && each != top; each = each->superview()) {
    if (const auto* button = dynamic_cast<const UIButton*>(each.get()); button && button->isEnabled()) {
      return true;
    }
  }
  return false;
}

UITouchSet withPhase(const UITouchSet& touches, UITouchPhase phase) {
  UITouchSet found;
  std::copy_if(touches.begin(), touches.end(), std::back_inserter(found),
               [&](const auto& touch) { return touch->phase() == phase; });
  return found;
}

}  // namespace

TouchSequence::~TouchSequence() {
  // Recognizers already taken over by another sequence are left alone.
  for (const auto& recognizer : recognizers_) {
    if (recognizer->sequence_ == this) {
      recognizer->sequence_ = nullptr;
      recognizer->outOfSequence_ = false;
    }
  }
}

TouchSequence::Verdict TouchSequence::verdictAlone(UIGestureRecognizer& recognizer) {
  const auto delegate = recognizer.delegate();
  // A delegate with no answer lets the recognizer begin.
  const bool mayBegin = !delegate || delegate->gestureRecognizerShouldBegin(recognizer).value_or(true);
  return mayBegin ? Verdict::proceed : Verdict::fail;
}

bool TouchSequence::isTakingPart(const UIGestureRecognizer& recognizer) const {
  return recognizer.isEnabled() && !recognizer.outOfSequence_;
}

// A button's tap is its own: a tap recognizer of a view above it fails on
// a touch that landed on the button, which then gets its touch-up-inside.
bool TouchSequence::yieldsToButton(const UIGestureRecognizer& recognizer) const {
  // Only tap recognizers yield.
  if (dynamic_cast<const UITapGestureRecognizer*>(&recognizer) == nullptr) {
    return false;
  }
  return std::any_of(touches_.begin(), touches_.end(), [&](const Tracked& tracked) {
    // Only touches that collected this recognizer count.
    const auto& recognizers = tracked.touch->gestureRecognizers();
    return std::find_if(recognizers.begin(), recognizers.end(),
                        [&](const auto& each) { return each.get() == &recognizer; }) != recognizers.end() &&
           landedOnButtonBelow(*tracked.touch, recognizer);
  });
}

TouchSequence::Verdict TouchSequence::mayLeavePossible(UIGestureRecognizer& recognizer) const {
  if (verdictAlone(recognizer) == Verdict::fail || yieldsToButton(recognizer)) {
    return Verdict::fail;
  }
  bool waits = false;
  for (const auto& other : recognizers_) {
    if (other.get() == &recognizer || !isTakingPart(*other)) {
      continue;
    }
    // A running recognizer blocks this one unless they may recognize simultaneously; one that was
    // cancelled blocks nothing here.
    if (hasSucceeded(*other) && other->state() != State::cancelled && !simultaneous(recognizer, *other)) {
      return Verdict::fail;
    }
    // For a recognizer it must wait for, success (cancelled included) means failure, possible
    // means wait, and failed lets it through.
    if (mustWaitFor(recognizer, *other)) {
      if (hasSucceeded(*other)) {
        return Verdict::fail;
      }
      waits = waits || other->state() == State::possible;
    }
  }
  return waits ? Verdict::wait : Verdict::proceed;
}

void TouchSequence::didLeavePossible(UIGestureRecognizer& recognizer) {
  for (const auto& other : recognizers_) {
    // Others that cannot run alongside, or that wait for this one, fail by a direct state write,
    // so no transition of theirs runs; clearing `waitingState_` keeps `settleWaiting` from
    // reviving them.
    if (other.get() != &recognizer && isTakingPart(*other) && other->state() == State::possible &&
        (!simultaneous(recognizer, *other) || mustWaitFor(*other, recognizer))) {
      other->waitingState_.reset();
      other->state_ = State::failed;
    }
  }
  // This only raises the flag; `deliverToViews` cancels the views' touches on its next call.
  if (recognizer.cancelsTouchesInView()) {
    cancelViewTouches_ = true;
  }
}

void TouchSequence::join(const std::shared_ptr<UITouch>& touch) {
  // The union in `recognizers_` keeps first-seen order, and each newly added recognizer is pointed
  // back at this sequence.
  touches_.push_back({touch});
  const auto recognizers = recognizersAbove(touch->view());
  touch->setGestureRecognizers(recognizers);
  for (const auto& recognizer : recognizers) {
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end()) {
      recognizers_.push_back(recognizer);
      recognizer->sequence_ = this;
    }
  }
}

bool TouchSequence::deliver(const UIEvent& event) {
  // An unknown touch joins only in its began phase; unknown touches in other phases are ignored.
  for (const auto& touch : event.allTouches()) {
    const bool known =
        std::any_of(touches_.begin(), touches_.end(), [&](const Tracked& tracked) { return tracked.touch == touch; });
    if (!known && touch->phase() == UITouchPhase::began) {
      join(touch);
    }
  }
  const auto recognizers = recognizers_;
  for (const auto& recognizer : recognizers) {
    deliverToRecognizer(*recognizer, event);
    // Settling after every recognizer lets a waiting one move as soon as the one it waited for
    // fails, before later recognizers see the event.
    settleWaiting();
  }
  deliverToViews(event);
  // One touch still down or moving keeps the sequence open.
  const bool over = std::all_of(touches_.begin(), touches_.end(), [](const Tracked& tracked) {
    return tracked.touch->phase() == UITouchPhase::ended || tracked.touch->phase() == UITouchPhase::cancelled;
  });
  if (over) {
    finish();
  }
  return over;
}

void TouchSequence::deliverToRecognizer(UIGestureRecognizer& recognizer, const UIEvent& event) {
  const UITouchSet mine = event.touches(recognizer);
  const std::pair<UITouchPhase, void (UIGestureRecognizer::*)(const UITouchSet&, const UIEvent*)> phases[] = {
      {UITouchPhase::began, &UIGestureRecognizer::touchesBegan},
      {UITouchPhase::moved, &UIGestureRecognizer::touchesMoved},
      {UITouchPhase::ended, &UIGestureRecognizer::touchesEnded},
      {UITouchPhase::cancelled, &UIGestureRecognizer::touchesCancelled},
  };
  for (const auto& [phase, method] : phases) {
    // Checked before each phase, since the previous phase's method may have finished the
    // recognizer.
    if (!isTakingPart(recognizer) || recognizer.isFinished()) {
      return;
    }
    const UITouchSet touches = withPhase(mine, phase);
    if (touches.empty()) {
      continue;
    }
    const bool lifting = phase == UITouchPhase::ended || phase == UITouchPhase::cancelled;
    // Began and moved touches are noted (flag false) before the method runs; ended and cancelled
    // ones (flag true) after it returns.
    if (!lifting) {
      recognizer.noteTouches(touches, false);
    }
    recognizer.delivering_ = true;
    (recognizer.*method)(touches, &event);
    recognizer.delivering_ = false;
    if (lifting) {
      recognizer.noteTouches(touches, true);
    }
    recognizer.sendActionsIfPending();
  }
}

void TouchSequence::settleWaiting() {
  // Repeats until a whole pass moves nothing, because a later recognizer's result can free an
  // earlier one: if A waits for B, listed after it, and B fails on the first pass, A proceeds on
  // the second.
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& recognizer : recognizers_) {
      if (!recognizer->waitingState_ || recognizer->state() != State::possible) {
        continue;
      }
      const Verdict verdict = mayLeavePossible(*recognizer);
      if (verdict == Verdict::wait) {
        continue;
      }
      // Taking the wanted state out first keeps a recognizer from being settled twice.
      const State wanted = *std::exchange(recognizer->waitingState_, std::nullopt);
      if (verdict == Verdict::proceed) {
        recognizer->enter(wanted);
        didLeavePossible(*recognizer);
      } else {
        recognizer->state_ = State::failed;
      }
      moved = true;
    }
  }
}

void TouchSequence::deliverToViews(const UIEvent& event) {
  // Once cancelled, the views hear nothing more of this sequence.
  if (viewTouchesCancelled_) {
    return;
  }
  // Each view hears of its own touches, in the order they came down.
  std::vector<std::pair<std::shared_ptr<UIView>, UITouchSet>> byView;
  const auto touchesOf = [&](const std::shared_ptr<UIView>& view) -> UITouchSet& {
    const auto found = std::find_if(byView.begin(), byView.end(), [&](const auto& each) { return each.first == view; });
    return found != byView.end() ? found->second : byView.emplace_back(view, UITouchSet{}).second;
  };
  // The cancellation goes out once, grouped by view, and only for touches a view has already
  // received.
  if (cancelViewTouches_) {
    viewTouchesCancelled_ = true;
    for (const Tracked& tracked : touches_) {
      if (const auto view = tracked.touch->view(); view && tracked.seenByView) {
        touchesOf(view).push_back(tracked.touch);
      }
    }
    for (const auto& [view, touches] : byView) {
      view->touchesCancelled(touches, &event);
    }
    return;
  }
  for (Tracked& tracked : touches_) {
    const auto& touch = tracked.touch;
    // A view hears only of the touches in this event; `seenByView` marks them for a later
    // cancellation.
    const bool inEvent =
        std::find(event.allTouches().begin(), event.allTouches().end(), touch) != event.allTouches().end();
    if (const auto view = touch->view(); view && inEvent) {
      tracked.seenByView = true;
      touchesOf(view).push_back(touch);
    }
  }
  for (const auto& [view, touches] : byView) {
    // Within each view, the phases go out in the order began, moved, ended, cancelled.
    for (const UITouchPhase phase :
         {UITouchPhase::began, UITouchPhase::moved, UITouchPhase::ended, UITouchPhase::cancelled}) {
      const UITouchSet some = withPhase(touches, phase);
      if (some.empty()) {
        continue;
      }
      switch (phase) {
        case UITouchPhase::began:
          view->touchesBegan(some, &event);
          break;
        case UITouchPhase::moved:
          view->touchesMoved(some, &event);
          break;
        case UITouchPhase::ended:
          view->touchesEnded(some, &event);
          break;
        case UITouchPhase::cancelled:
        case UITouchPhase::stationary:
          view->touchesCancelled(some, &event);
          break;
      }
    }
  }
}

void TouchSequence::finish() {
  for (const auto& recognizer : recognizers_) {
    // Whatever still waits at the end fails.
    if (recognizer->waitingState_) {
      recognizer->waitingState_.reset();
      recognizer->state_ = State::failed;
    }
  }
  // Every recognizer is detached and returned to possible, ready for the next sequence.
  for (const auto& recognizer : recognizers_) {
    recognizer->sequence_ = nullptr;
    recognizer->outOfSequence_ = false;
    recognizer->returnToPossible();
  }
}

}  // namespace platform
