#pragma once

#include <string>

namespace morvik {

// The device family analytics reports as "channel": "iOSTablet",
// "iOSMobile", or "iOSUnknown(<model>)" for anything else, from the device's
// model name. Stateless; main thread only (it reads UIDevice).
class DeviceConfigurationDetector {
public:
  std::string deviceType() const;
};

}  // namespace morvik
