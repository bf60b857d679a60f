#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UITraitCollection.h"

namespace platform {

class UIView;

// The owner of a root view: its traits sit between the view's superview (or
// window) and the view, with the controller's own style override, and its
// additional safe-area insets add to its root view's. The view is loaded on
// first access (`loadView`, then `viewDidLoad`). Holds its view strongly;
// the view points back weakly. Main thread only.
class UIViewController : public UIResponder {
public:
  // The superview of the root view: touches the controller leaves go there.
  std::shared_ptr<UIResponder> next() const override;

  const std::shared_ptr<UIView>& view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // Replaces the root view (nil unloads it).
  void setView(std::shared_ptr<UIView> view);
  // Makes the root view; the base makes a plain screen-sized view.
  virtual void loadView();
  virtual void viewDidLoad() {}
  // Around the layoutSubviews of the root view, in every layout pass that lays it out.
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}

  UITraitCollection traitCollection() const;
  UIUserInterfaceStyle overrideUserInterfaceStyle() const { return overrideUserInterfaceStyle_; }
  void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style);
  virtual void traitCollectionDidChange(const std::optional<UITraitCollection>& previous);

  const UIEdgeInsets& additionalSafeAreaInsets() const { return additionalSafeAreaInsets_; }
  void setAdditionalSafeAreaInsets(const UIEdgeInsets& insets);

private:
  friend class UIView;

  // Tells the controller of a trait change since the last one it heard of.
  void deliverTraitChange();

  std::shared_ptr<UIView> view_;
  UIUserInterfaceStyle overrideUserInterfaceStyle_ = UIUserInterfaceStyle::unspecified;
  UITraitCollection deliveredTraits_;
  UIEdgeInsets additionalSafeAreaInsets_;
};

}  // namespace platform
