#pragma once

#include <memory>

#include "panel/layout/SheetPanelHost.h"
#include "panel/state/SheetPanelState.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/UIWindow.h"

namespace morvik::testing {

// A panel's surroundings without its controller: a window of `size` with
// the given safe area, a view filling it (the host's view) and, unless told
// otherwise, a surface and a backdrop in that view, laid out by
// constraints.
class TestPanelHost : public SheetPanelHost {
public:
  TestPanelHost(platform::CGSize size, platform::UIEdgeInsets safeArea, bool withSurface = true);

  std::shared_ptr<platform::UIView> view() override { return view_; }
  platform::UIEdgeInsets safeAreaInsets() override { return view_->safeAreaInsets(); }
  SheetPanelContentMode contentMode() const override { return contentMode_; }
  std::shared_ptr<SurfaceView> surfaceView() const override { return surface_; }
  std::shared_ptr<BackdropView> backdropView() const override { return backdrop_; }
  std::shared_ptr<SheetPanelState> state() const override { return state_; }

  void setContentMode(SheetPanelContentMode mode) { contentMode_ = mode; }
  void setState(std::shared_ptr<SheetPanelState> state) { state_ = std::move(state); }

  // Activates `constraints` (and nothing else of the panel's), lays the
  // window out and answers the surface's frame; deactivates them after.
  platform::CGRect surfaceFrameWith(const std::vector<std::shared_ptr<platform::NSLayoutConstraint>>& constraints);

  const std::shared_ptr<platform::UIWindow>& window() const { return window_; }

private:
  std::shared_ptr<platform::UIWindow> window_;
  std::shared_ptr<platform::UIView> view_;
  std::shared_ptr<SurfaceView> surface_;
  std::shared_ptr<BackdropView> backdrop_;
  SheetPanelContentMode contentMode_ = SheetPanelContentMode::staticMode;
  std::shared_ptr<SheetPanelState> state_ = SheetPanelState::Hidden();
};

}  // namespace morvik::testing
