#pragma once

#include <memory>
#include <string>

#include "platform/uikit/controllers/UIPresentationController.h"

namespace platform {

// The platform's own presentation controllers, for the styles that are not
// custom (see UIModalPresentationStyle). Each keeps the presented view at
// its frame whenever the container lays out.

// Covers the container; takes the presenter's view away once presented
// unless the style is one of the "over" styles.
class FullScreenPresentationController : public UIPresentationController {
public:
  FullScreenPresentationController(const std::shared_ptr<UIViewController>& presented,
                                   const std::shared_ptr<UIViewController>& presenting, bool removesPresentersView)
      : UIPresentationController(presented, presenting), removesPresentersView_(removesPresentersView) {}

  std::string className() const override { return "_UIFullscreenPresentationController"; }
  bool shouldRemovePresentersView() const override { return removesPresentersView_; }
  void containerViewWillLayoutSubviews() override;

private:
  bool removesPresentersView_;
};

// A page sheet: the container less a strip at the top (the safe area's top
// and 10 points), the presenter's view left in place.
class PageSheetPresentationController : public UIPresentationController {
public:
  static constexpr CGFloat topGap = 10;

  using UIPresentationController::UIPresentationController;

  std::string className() const override { return "_UIPageSheetPresentationController"; }
  CGRect frameOfPresentedViewInContainerView() const override;
  void containerViewWillLayoutSubviews() override;
};

}  // namespace platform
