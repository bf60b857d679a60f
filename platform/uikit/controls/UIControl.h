#pragma once

#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/controls/UIControlTypes.h"

namespace platform {

// A view that turns touches into actions sent to targets: the base of
// buttons and other controls.
//
// Targets are held weakly: an action whose target is gone is skipped. Each
// (target, action name) pair is kept once, in the order first added; its
// events accumulate. `sendActions(for:)` sends every matching action through
// the overridable `sendAction(_:to:for:)`, holding the target strongly for
// the call.
//
// Touch tracking comes from whoever delivers touches to the view (the window
// or a test's touch driver): touch-down highlights the control and sends
// `.touchDown`, moving keeps it highlighted while the finger is inside, and
// lifting inside sends `.touchUpInside` (outside, `.touchUpOutside`); a
// cancelled touch sends `.touchCancel`. A disabled control passes its
// touches on along the responder chain. Main thread only.
class MORVIK_PLATFORM_EXPORT UIControl : public UIView {
public:
  using UIView::UIView;

  void addTarget(const std::shared_ptr<NSObject>& target, Selector action, UIControlEvents events);
  // Removes the events from the target's actions, the action of that name
  // only when one is given; a nil target stands for every target.
  void removeTarget(const std::shared_ptr<NSObject>& target, const std::string* actionName, UIControlEvents events);
  // The targets with an action for any event; expired ones left out.
  std::vector<std::shared_ptr<NSObject>> allTargets() const;

  void sendActions(UIControlEvents events, const UIEvent* event = nullptr);
  virtual void sendAction(const Selector& action, NSObject* target, const UIEvent* event);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  UIControlState state() const;
  bool isTracking() const { return tracking_; }

  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, const UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, const UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, const UIEvent* event) override;

private:
  struct TargetAction {
    std::weak_ptr<NSObject> target;
    bool hasTarget = false;
    Selector action;
    UIControlEvents events;
  };

  bool isInside(const UITouchSet& touches) const;

  std::vector<TargetAction> targetActions_;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool selected_ = false;
  bool tracking_ = false;
};

}  // namespace platform
