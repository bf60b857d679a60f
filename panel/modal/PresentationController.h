#pragma once

#include <memory>

#include "platform/uikit/controllers/UIPresentationController.h"

namespace morvik {

class SheetPanelController;

// Places a presented panel: its full-screen root view goes into the
// container, and touches that land beside the surface go on to the
// presenter's view, so the screen behind an undimmed panel keeps working.
// The panel shows itself when the presentation ends (if its animator did
// not) and is hidden and taken out of the container when dismissed.
// Presenting anything but a panel with it stops the process. Main thread only.
class PresentationController : public platform::UIPresentationController {
public:
  using UIPresentationController::UIPresentationController;

  std::string className() const override { return "SheetPanelPresentationController"; }

  void presentationTransitionWillBegin() override;
  void presentationTransitionDidEnd(bool completed) override;
  void dismissalTransitionDidEnd(bool completed) override;
  void containerViewWillLayoutSubviews() override;

private:
  std::shared_ptr<SheetPanelController> panel() const;
  // Puts the panel's root view over the whole container.
  void placePanelView() const;
};

}  // namespace morvik
