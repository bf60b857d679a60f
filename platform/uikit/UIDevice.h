#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/objc/NSObject.h"

namespace platform {

// The device the process runs on, as far as applications ask: its model
// family ("iPhone", "iPad", "iPod touch"). The simulated device is a phone
// until a test or tool says otherwise, as the main screen's profiles are
// phones. Its system version is that of the simulated system, "17.0"
// unless a test says otherwise. `current()` lives for the whole process. Main thread only.
class UIDevice : public NSObject {
public:
  static const std::shared_ptr<UIDevice>& current();

  const std::string& model() const { return model_; }
  void setModel(std::string model) { model_ = std::move(model); }
  const std::string& systemVersion() const { return systemVersion_; }
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

private:
  std::string model_ = "iPhone";
  std::string systemVersion_ = "17.0";
};

}  // namespace platform
