#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/gestures/UIGestureRecognizerDelegate.h"
#include "platform/uikit/touches/UITouch.h"

namespace platform {

class TouchSequence;
class UIEvent;
class UIView;

enum class UIGestureRecognizerState { possible = 0, began = 1, changed = 2, ended = 3, cancelled = 4, failed = 5 };

// Turns the touches on its view (and the views below it) into a gesture and
// sends its target-actions as the gesture's state changes. The state
// machine lives here; subclasses read the touches in the touch methods and
// set the state (`setState`, for subclasses): a continuous gesture goes
// possible → began → changed… → ended or cancelled, a discrete one possible
// → ended; either may fail instead.
//
// Leaving possible is not the subclass's alone to decide (the window's
// arbitration, see TouchSequence): the delegate must let it begin, every
// recognizer already running on the touch must be able to run with it, and
// those it waits for must have failed; until they have, it stays possible
// and the move happens once they fail. Actions are sent after the touch
// method that changed the state returns, to the targets in the order
// added; targets are held weakly, and strongly for the length of a call.
// Disabling a running recognizer cancels it inside the setter and keeps it
// out of the rest of the touch. After the touch ends the recognizer is
// reset to possible. Main thread only; made with make<…>.
class MORVIK_PLATFORM_EXPORT UIGestureRecognizer : public NSObject {
public:
  UIGestureRecognizer() = default;
  template <typename Target, typename Action>
  UIGestureRecognizer(const std::shared_ptr<Target>& target, Action action) {
    addTarget(target, action);
  }

  // --- Target-actions: an action takes the recognizer, or nothing.
  template <typename Target>
  void addTarget(const std::shared_ptr<Target>& target, void (Target::*action)(UIGestureRecognizer&)) {
    addAction(target, target.get(), keyOf(action), [action](void* each, UIGestureRecognizer& recognizer) {
      (static_cast<Target*>(each)->*action)(recognizer);
    });
  }
  template <typename Target>
  void addTarget(const std::shared_ptr<Target>& target, void (Target::*action)()) {
    addAction(target, target.get(), keyOf(action),
              [action](void* each, UIGestureRecognizer&) { (static_cast<Target*>(each)->*action)(); });
  }
  // Removes the pair; nil target: every target.
  template <typename Target, typename Action>
  void removeTarget(const Target* target, Action action) {
    removeActions(target, keyOf(action));
  }
  // Every action of `target`; nil: every target.
  void removeTarget(const void* target) { removeActions(target, {}); }

  UIGestureRecognizerState state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Held weakly.
  virtual std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  virtual void setDelegate(const std::shared_ptr<UIGestureRecognizerDelegate>& delegate) { delegate_ = delegate; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::shared_ptr<UIView> view() const { return view_.lock(); }
  // Whether the view's own touches are cancelled once the gesture is
  // recognized (true, as on the platform).
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

  // Where the gesture is, in `view`'s bounds space (nil: the window's): its
  // touches' centroid, or where they were last.
  virtual CGPoint location(const UIView* view) const;
  std::size_t numberOfTouches() const { return touches_.size(); }

  virtual void touchesBegan(const UITouchSet& touches, const UIEvent* event);
  virtual void touchesMoved(const UITouchSet& touches, const UIEvent* event);
  virtual void touchesEnded(const UITouchSet& touches, const UIEvent* event);
  virtual void touchesCancelled(const UITouchSet& touches, const UIEvent* event);
  // Back to possible after a touch; subclasses clear their own state.
  virtual void reset() {}

protected:
  // For subclasses; see the class comment for what leaving possible takes.
  void setState(UIGestureRecognizerState state);
  // A point of the window of the latest touch in `view`'s space (nil: unchanged).
  CGPoint convertFromWindow(CGPoint windowPoint, const UIView* view) const;

private:
  friend class TouchSequence;
  friend class UIGestureRecognizerSimulation;
  friend class UIView;

  struct TargetAction {
    std::weak_ptr<void> target;
    const void* identity;
    std::string actionKey;
    std::function<void(void*, UIGestureRecognizer&)> invoke;
  };

  template <typename Action>
  static std::string keyOf(Action action) {
    std::string key(typeid(Action).name());
    key.append(reinterpret_cast<const char*>(&action), sizeof action);
    return key;
  }
  void addAction(std::weak_ptr<void> target, const void* identity, std::string actionKey,
                 std::function<void(void*, UIGestureRecognizer&)> invoke);
  // Empty key: every action of the target.
  void removeActions(const void* target, const std::string& actionKey);

  // Moves to `state` and sends the actions (now, or after the touch method
  // being delivered returns).
  void enter(UIGestureRecognizerState state);
  void sendActions();
  void sendActionsIfPending();
  bool isRunning() const {
    return state_ == UIGestureRecognizerState::began || state_ == UIGestureRecognizerState::changed;
  }
  bool isFinished() const {
    return state_ == UIGestureRecognizerState::ended || state_ == UIGestureRecognizerState::cancelled ||
           state_ == UIGestureRecognizerState::failed;
  }
  void returnToPossible();
  void noteTouches(const UITouchSet& touches, bool lifting);

  UIGestureRecognizerState state_ = UIGestureRecognizerState::possible;
  // A move out of possible waiting for the recognizers it depends on.
  std::optional<UIGestureRecognizerState> waitingState_;
  bool enabled_ = true;
  bool actionsPending_ = false;
  bool delivering_ = false;
  bool outOfSequence_ = false;
  bool cancelsTouchesInView_ = true;
  std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
  std::weak_ptr<UIView> view_;
  std::string name_;
  std::vector<TargetAction> targets_;
  std::vector<std::shared_ptr<UITouch>> touches_;
  std::optional<CGPoint> lastWindowLocation_;
  std::weak_ptr<UIWindow> lastWindow_;
  // The arbitration of the touch being delivered, if any.
  TouchSequence* sequence_ = nullptr;
};

}  // namespace platform
