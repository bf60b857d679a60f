/*
 * Turns a controller given to the panel's modal transition code back into the panel controller.
 * The process stops when the cast fails, and so also for a null controller.
 */
#include "panel/modal/PresentedPanel.h"

#include "panel/controller/SheetPanelController.h"
#include "platform/swift/FatalError.h"

namespace morvik {

std::shared_ptr<SheetPanelController> requiredPanel(const std::shared_ptr<platform::UIViewController>& controller) {
  auto panel = std::dynamic_pointer_cast<SheetPanelController>(controller);
  if (!panel) {
    platform::fatalError("A panel's modal transition was given a controller that is not a panel");
  }
  return panel;
}

}  // namespace morvik
