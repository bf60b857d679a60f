/*
 * Builds the window, host view and optional surface and backdrop that panel tests lay out against.
 * surfaceFrameWith measures the surface under one set of constraints: it activates them, lays the
 * window out, reads the frame and deactivates them again. It needs a host built with a surface,
 * because surface_ stays null otherwise.
 */
#include "tests/panel/support/TestPanelHost.h"

namespace morvik::testing {

using platform::NSLayoutConstraint;

TestPanelHost::TestPanelHost(platform::CGSize size, platform::UIEdgeInsets safeArea, bool withSurface)
    : window_(platform::make<platform::UIWindow>(platform::CGRect{{0, 0}, size})),
      view_(platform::make<platform::UIView>(platform::CGRect{{0, 0}, size})) {
  window_->setSafeAreaInsets(safeArea);
  window_->addSubview(view_);
  if (withSurface) {
    backdrop_ = platform::make<BackdropView>();
    surface_ = platform::make<SurfaceView>();
    view_->addSubview(backdrop_);
    view_->addSubview(surface_);
    // With autoresizing-mask translation turned off, only constraints place the surface, and
    // surfaceFrameWith depends on that.
    surface_->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
}

platform::CGRect TestPanelHost::surfaceFrameWith(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  NSLayoutConstraint::activateConstraints(constraints);
  window_->layoutIfNeeded();
  const platform::CGRect frame = surface_->frame();
  // Deactivating after reading the frame lets the next call measure a different set without the
  // two sets conflicting.
  NSLayoutConstraint::deactivateConstraints(constraints);
  return frame;
}

}  // namespace morvik::testing
