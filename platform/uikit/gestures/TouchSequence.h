#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/touches/UITouch.h"

namespace platform {

class UIEvent;
class UIGestureRecognizer;
class UIView;

// The arbitration of one touch sequence in a window, from the first finger
// down to the last one up: a simplified model of the platform's, documented
// here because code depends on it.
//
// - A touch collects the enabled recognizers of the view it landed on and
//   of that view's ancestors, deepest first (a view's own in the order
//   added), and every event is handed to them in that order, each
//   recognizer's actions sent right after its touch method returns; then to
//   the views the touches landed on.
// - A recognizer leaves possible only if its delegate lets it begin, every
//   recognizer already running on the touch may run with it (either one's
//   delegate answers yes to simultaneous recognition), and the recognizers it
//   must wait for (its delegate's require-failure, the other's
//   be-required-to-fail) have failed. One that must still wait stays
//   possible and moves once they fail (or fails when one of them succeeds);
//   at the end of the sequence whatever still waits fails.
// - When one leaves possible, the possible ones that cannot run with it, or
//   that wait for it, fail; and unless it lets them through
//   (`cancelsTouchesInView`), the views' touches are cancelled.
// - A tap recognizer fails on a touch that landed on an enabled button below
//   its view: the button's own tap wins.
// - After the last touch, every recognizer returns to possible.
// Main thread only.
class TouchSequence {
public:
  enum class Verdict { proceed, wait, fail };

  TouchSequence() = default;
  // A sequence dropped before its end (its window went) lets its recognizers go.
  ~TouchSequence();
  TouchSequence(const TouchSequence&) = delete;
  TouchSequence& operator=(const TouchSequence&) = delete;

  // Hands one event of the sequence over; true when it was the last.
  bool deliver(const UIEvent& event);

  Verdict mayLeavePossible(UIGestureRecognizer& recognizer) const;
  void didLeavePossible(UIGestureRecognizer& recognizer);
  // Outside any sequence only the delegate decides.
  static Verdict verdictAlone(UIGestureRecognizer& recognizer);

private:
  struct Tracked {
    std::shared_ptr<UITouch> touch;
    bool seenByView = false;
  };

  void join(const std::shared_ptr<UITouch>& touch);
  void deliverToRecognizer(UIGestureRecognizer& recognizer, const UIEvent& event);
  void settleWaiting();
  void deliverToViews(const UIEvent& event);
  bool isTakingPart(const UIGestureRecognizer& recognizer) const;
  bool yieldsToButton(const UIGestureRecognizer& recognizer) const;
  void finish();

  std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
  std::vector<Tracked> touches_;
  bool cancelViewTouches_ = false;
  bool viewTouchesCancelled_ = false;
};

}  // namespace platform
