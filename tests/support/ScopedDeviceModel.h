#pragma once

#include <string>

namespace morvik::testing {

// Sets the device's model name (UIDevice) for one test and puts the previous
// one back when it ends.
class ScopedDeviceModel {
public:
  explicit ScopedDeviceModel(std::string model);
  ScopedDeviceModel(const ScopedDeviceModel&) = delete;
  ScopedDeviceModel& operator=(const ScopedDeviceModel&) = delete;
  ~ScopedDeviceModel();

private:
  std::string savedModel_;
};

}  // namespace morvik::testing
