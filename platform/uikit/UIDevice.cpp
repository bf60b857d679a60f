#include "platform/uikit/UIDevice.h"

namespace platform {

const std::shared_ptr<UIDevice>& UIDevice::current() {
  // Left alive for the process, like the device itself.
  static const auto* device = new std::shared_ptr<UIDevice>(make<UIDevice>());
  return *device;
}

UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() const {
  return model_.starts_with("iPad") ? UIUserInterfaceIdiom::pad : UIUserInterfaceIdiom::phone;
}

}  // namespace platform
