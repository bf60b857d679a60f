/*
 * Lays a `LoadingView` or a `CatErrorView` over a controller and removes it again. `hostView`
 * picks the host and sets a panel's content mode. `overlayIn` looks for an overlay of the same
 * type among the host's direct subviews, which keeps the host to one of each. `lay` sets up a new
 * overlay for blocking or non-blocking use and pins it to the host's edges. `takeAway` finds the
 * overlay again through the same host choice and removes it.
 */
#include "kit/state/StateOverlays.h"

#include <utility>

#include "kit/UIUtils.h"
#include "kit/ViewLayoutHelpers.h"
#include "kit/state/CatErrorView.h"
#include "kit/state/LoadingView.h"
#include "panel/controller/SheetPanelController.h"
#include "panel/views/SurfaceView.h"

namespace morvik {
namespace {

// On a panel the host is its surface, with the panel put into `panelMode`
// first (re-applied at once): fit-to-bounds stretches the surface to the
// view's edge while an overlay may cover it; static gives back the fixed
// length.
std::shared_ptr<platform::UIView> hostView(platform::UIViewController& controller, bool overWindow,
                                           SheetPanelContentMode panelMode) {
  std::shared_ptr<platform::UIView> host;
  // The panel's mode is set even when `overWindow` then picks the window as the host.
  if (auto* panel = dynamic_cast<SheetPanelController*>(&controller)) {
    panel->setContentMode(panelMode);
    host = panel->surfaceView();
  } else {
    host = controller.view();
  }
  if (overWindow) {
    if (auto window = UIUtils::currentActiveKeyWindow()) {
      return window;
    }
    // With no key window, the host is the controller's view, even for a panel.
    return controller.view();
  }
  return host;
}

template <typename Overlay>
std::shared_ptr<Overlay> overlayIn(const platform::UIView& host) {
  // Only direct subviews are searched, and the first one of the type is returned.
  for (const auto& subview : host.subviews()) {
    if (auto overlay = std::dynamic_pointer_cast<Overlay>(subview)) {
      return overlay;
    }
  }
  return nullptr;
}

template <typename Overlay>
void lay(platform::UIView& host, const std::shared_ptr<Overlay>& overlay, bool blocking) {
  // A blocking overlay turns off its own interaction, so touches reach the host, and it shows its
  // dimming view. A non-blocking overlay takes the touches and stays undimmed.
  overlay->setIsBlockingSuperview(blocking);
  overlay->setUserInteractionEnabled(!blocking);
  overlay->overlayView()->setHidden(!blocking);
  host.addSubview(overlay);
  pinToSuperviewEdges(*overlay);
}

template <typename Overlay>
void takeAway(platform::UIViewController& controller, bool overWindow) {
  // Static mode is applied even when there is no overlay to remove.
  const auto host = hostView(controller, overWindow, SheetPanelContentMode::staticMode);
  if (const auto overlay = overlayIn<Overlay>(*host)) {
    overlay->removeFromSuperview();
  }
}

}  // namespace

void showLoadingView(platform::UIViewController& controller, std::shared_ptr<platform::UIColor> color, bool overWindow,
                     bool blocking) {
  const auto host = hostView(controller, overWindow, SheetPanelContentMode::fitToBounds);
  // An overlay already present is kept as it is, so a new `color` is ignored.
  if (overlayIn<LoadingView>(*host)) {
    return;
  }
  const auto spinner = platform::make<LoadingView>();
  spinner->setActivityColor(std::move(color));
  lay(*host, spinner, blocking);
}

void hideLoadingView(platform::UIViewController& controller, bool overWindow) {
  takeAway<LoadingView>(controller, overWindow);
}

void showCatErrorView(platform::UIViewController& controller, bool compact, std::function<void()> reloadAction,
                      bool overWindow, bool blocking) {
  const auto host = hostView(controller, overWindow, SheetPanelContentMode::fitToBounds);
  // As with the spinner, an existing error view keeps its old reload action and compact flag.
  if (overlayIn<CatErrorView>(*host)) {
    return;
  }
  lay(*host, platform::make<CatErrorView>(compact, std::move(reloadAction)), blocking);
}

void hideCatErrorView(platform::UIViewController& controller, bool overWindow) {
  takeAway<CatErrorView>(controller, overWindow);
}

}  // namespace morvik
