#pragma once

#include <memory>

namespace platform {
class UIViewController;
}

namespace morvik {

class SheetPanelController;

// `controller` as the panel the modal transitions were made for; anything
// else was never presented with them, so the process stops.
std::shared_ptr<SheetPanelController> requiredPanel(const std::shared_ptr<platform::UIViewController>& controller);

}  // namespace morvik
