/*
 * Saves the current device's model before replacing it and writes the saved one back in the
 * destructor, so the change lasts exactly as long as the object.
 */
#include "tests/support/ScopedDeviceModel.h"

#include <utility>

#include "platform/uikit/UIDevice.h"

namespace morvik::testing {

ScopedDeviceModel::ScopedDeviceModel(std::string model) : savedModel_(platform::UIDevice::current()->model()) {
  platform::UIDevice::current()->setModel(std::move(model));
}

ScopedDeviceModel::~ScopedDeviceModel() { platform::UIDevice::current()->setModel(savedModel_); }

}  // namespace morvik::testing
