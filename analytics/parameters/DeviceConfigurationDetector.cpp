/*
 * Reports the device family from UIDevice's model name.
 */
#include "analytics/parameters/DeviceConfigurationDetector.h"

#include "platform/swift/String.h"
#include "platform/uikit/UIDevice.h"

namespace morvik {

std::string DeviceConfigurationDetector::deviceType() const {
  const std::string model = platform::lowercased(platform::UIDevice::current()->model());
  // The name is lower-cased first, so matching ignores case, and iPad is checked before iPhone.
  // For example, "iPhone" gives "iOSMobile", while "iPod touch" gives "iOSUnknown(ipod touch)".
  if (model.find("ipad") != std::string::npos) {
    return "iOSTablet";
  }
  if (model.find("iphone") != std::string::npos) {
    return "iOSMobile";
  }
  return "iOSUnknown(" + model + ")";
}

}  // namespace morvik
