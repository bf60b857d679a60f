#pragma once

#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

namespace platform {

class TouchSequence;
class UIEvent;
class UIViewController;
class UIWindowScene;

// The root of a view tree shown on the screen. Its traits come from the
// main screen (with its own style override); its safe-area insets are set
// from outside (by the device: a full-screen window starts with the device
// profile's) and reach its views at once. A window is held by its scene and
// holds its root view controller. Main thread only.
class MORVIK_PLATFORM_EXPORT UIWindow : public UIView {
public:
  // Screen-sized unless a frame is given.
  explicit UIWindow(const CGRect& frame = UIScreen::main()->bounds()) : UIView(frame) {}
  // A full-screen window that joins `scene`.
  static std::shared_ptr<UIWindow> withWindowScene(const std::shared_ptr<UIWindowScene>& scene);

  std::shared_ptr<UIWindowScene> windowScene() const { return windowScene_.lock(); }
  // Leaves the old scene's windows and joins the new one's, at the end.
  void setWindowScene(const std::shared_ptr<UIWindowScene>& scene);

  const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
  // Shows the controller's view filling the window (and following its size),
  // in place of the old one's.
  void setRootViewController(std::shared_ptr<UIViewController> controller);

  // Shows the window and makes it its scene's key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const;

  void setSafeAreaInsets(const UIEdgeInsets& insets);

  // --- Size and trait transitions, as the system makes them when the device
  // turns or its settings change (platform/uikit/controllers/UIWindow+Transitions.cpp).
  // The controllers hear first (the root controller and those presented
  // over it, each forwarding to its children) through
  // viewWillTransitionToSize or willTransitionToTraitCollection, with one
  // coordinator; then the window changes, the alongside blocks run with the
  // change, traits are delivered and the window lays out; then the
  // coordinator's completions run. Nothing happens when nothing changes.
  void transitionToSize(CGSize size);
  // From then on the window's traits are `traits` instead of the screen's.
  void transitionToTraitCollection(const UITraitCollection& traits);

  // Delivers touches (platform/uikit/gestures/UIWindow+Events.cpp): a touch
  // that comes down without a view is given the view the window's hit test
  // finds; recognizers, then views, hear of it as TouchSequence describes.
  void sendEvent(const UIEvent& event);

protected:
  void didInit() override;
  UITraitCollection inheritedTraitCollection() const override;
  UIEdgeInsets computeSafeAreaInsets() const override { return windowSafeAreaInsets_; }

private:
  std::weak_ptr<UIWindowScene> windowScene_;
  std::shared_ptr<UIViewController> rootViewController_;
  UIEdgeInsets windowSafeAreaInsets_;
  std::optional<UITraitCollection> traitCollectionOverride_;
  std::shared_ptr<TouchSequence> touchSequence_;
};

}  // namespace platform
