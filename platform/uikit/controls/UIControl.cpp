/*
 * Keeps the control's target-action list and turns raw touches into control events. `addTarget`
 * merges into an existing entry or appends one, `removeTarget` clears event bits and drops entries
 * left with none, and `sendActions` dispatches matching entries through the virtual `sendAction`.
 * The touch methods drive `tracking_` and call the virtual `setHighlighted`, so a subclass's
 * override sees each change before the event is sent.
 */
#include "platform/uikit/controls/UIControl.h"

#include <algorithm>

#include "platform/uikit/touches/UIEvent.h"

namespace platform {

void UIControl::addTarget(const std::shared_ptr<NSObject>& target, Selector action, UIControlEvents events) {
  for (TargetAction& entry : targetActions_) {
    // `hasTarget` keeps an entry added without a target apart from one whose target has expired,
    // since both lock to null.
    if (entry.hasTarget == (target != nullptr) && entry.target.lock() == target && entry.action.name == action.name) {
      // The entry keeps its first selector's `method`; only the event bits grow.
      entry.events = entry.events | events;
      return;
    }
  }
  targetActions_.push_back({target, target != nullptr, std::move(action), events});
}

void UIControl::removeTarget(const std::shared_ptr<NSObject>& target, const std::string* actionName,
                             UIControlEvents events) {
  for (TargetAction& entry : targetActions_) {
    // A null target matches every entry, expired ones included.
    const bool targetMatches = !target || entry.target.lock() == target;
    const bool actionMatches = actionName == nullptr || entry.action.name == *actionName;
    if (targetMatches && actionMatches) {
      // For example, an entry for touchDown|touchUpInside (0x41) that loses touchUpInside (0x40)
      // keeps 0x01.
      entry.events.rawValue &= ~events.rawValue;
    }
  }
  // Entries left with no event bits are dropped, so removing `allEvents()` deletes them outright.
  std::erase_if(targetActions_, [](const TargetAction& entry) { return entry.events.rawValue == 0; });
}

std::vector<std::shared_ptr<NSObject>> UIControl::allTargets() const {
  std::vector<std::shared_ptr<NSObject>> targets;
  for (const TargetAction& entry : targetActions_) {
    auto target = entry.target.lock();
    // A target with several actions is listed once.
    if (target && std::ranges::find(targets, target) == targets.end()) {
      targets.push_back(std::move(target));
    }
  }
  return targets;
}

void UIControl::sendActions(UIControlEvents events, const UIEvent* event) {
  // A copy: an action may add or remove targets while the others run.
  const std::vector<TargetAction> actions = targetActions_;
  for (const TargetAction& entry : actions) {
    if (!entry.events.intersects(events)) {
      continue;
    }
    const std::shared_ptr<NSObject> target = entry.target.lock();
    // An entry added with a target whose object has gone is skipped; one added without a target is
    // still sent, with a null target.
    if (entry.hasTarget && !target) {
      continue;
    }
    sendAction(entry.action, target.get(), event);
  }
}

void UIControl::sendAction(const Selector& action, NSObject* target, const UIEvent* event) {
  if (action.method) {
    action.method(target, *this, event);
  }
}

void UIControl::setEnabled(bool enabled) { enabled_ = enabled; }
void UIControl::setHighlighted(bool highlighted) { highlighted_ = highlighted; }
void UIControl::setSelected(bool selected) { selected_ = selected; }

// Normal is the empty set, so flags simply add up: highlighted and selected give 1 | 4 = 5.
UIControlState UIControl::state() const {
  UIControlState state = UIControlState::normal();
  if (highlighted_) {
    state = state | UIControlState::highlighted();
  }
  if (!enabled_) {
    state = state | UIControlState::disabled();
  }
  if (selected_) {
    state = state | UIControlState::selected();
  }
  return state;
}

bool UIControl::isInside(const UITouchSet& touches) const {
  // Only the first touch's location is tested; an empty set counts as outside.
  return !touches.empty() && pointInside(touches.front()->location(this), nullptr);
}

void UIControl::touchesBegan(const UITouchSet& touches, const UIEvent* event) {
  // A disabled control starts no tracking, so its later moves and lifts also go to `UIView`.
  if (!enabled_) {
    UIView::touchesBegan(touches, event);
    return;
  }
  tracking_ = true;
  setHighlighted(true);
  sendActions(UIControlEvents::touchDown(), event);
}

void UIControl::touchesMoved(const UITouchSet& touches, const UIEvent* event) {
  if (!tracking_) {
    UIView::touchesMoved(touches, event);
    return;
  }
  const bool inside = isInside(touches);
  if (inside != highlighted_) {
    setHighlighted(inside);
  }
}

void UIControl::touchesEnded(const UITouchSet& touches, const UIEvent* event) {
  if (!tracking_) {
    UIView::touchesEnded(touches, event);
    return;
  }
  // Tracking ends before the event is sent, so an action sees `isTracking()` false.
  tracking_ = false;
  setHighlighted(false);
  sendActions(isInside(touches) ? UIControlEvents::touchUpInside() : UIControlEvents::touchUpOutside(), event);
}

void UIControl::touchesCancelled(const UITouchSet& touches, const UIEvent* event) {
  if (!tracking_) {
    UIView::touchesCancelled(touches, event);
    return;
  }
  tracking_ = false;
  setHighlighted(false);
  sendActions(UIControlEvents::touchCancel(), event);
}

}  // namespace platform
