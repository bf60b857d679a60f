#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"

namespace platform {

enum class UIDeviceOrientation {
  unknown = 0,
  portrait,
  portraitUpsideDown,
  landscapeLeft,
  landscapeRight,
  faceUp,
  faceDown,
};
enum class UIUserInterfaceIdiom { unspecified = -1, phone = 0, pad = 1 };

// The device the process runs on, as far as applications ask: its model
// family ("iPhone", "iPad", "iPod touch") and the idiom that follows from
// it (a pad for "iPad", else a phone), its orientation (portrait, as the
// screen's profiles are, until a test turns it). The simulated device is a
// phone until a test or tool says otherwise. Its system version is that of
// the simulated system, "17.0" unless a test says otherwise. `current()`
// lives for the whole process. Main thread only.
class MORVIK_PLATFORM_EXPORT UIDevice : public NSObject {
public:
  static const std::shared_ptr<UIDevice>& current();

  const std::string& model() const { return model_; }
  void setModel(std::string model) { model_ = std::move(model); }
  const std::string& systemVersion() const { return systemVersion_; }
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
  UIDeviceOrientation orientation() const { return orientation_; }
  void setOrientation(UIDeviceOrientation orientation) { orientation_ = orientation; }
  UIUserInterfaceIdiom userInterfaceIdiom() const;

private:
  std::string model_ = "iPhone";
  std::string systemVersion_ = "17.0";
  UIDeviceOrientation orientation_ = UIDeviceOrientation::portrait;
};

}  // namespace platform
