#pragma once

#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIResponder.h"

namespace platform {

class UIWindow;

// The host's application delegate. Its `window` is optional, as on the
// platform: nullopt means the delegate does not respond to `window`; a
// delegate that keeps a window answers it (nil when none is set). The
// application holds its delegate weakly. Main thread only.
class MORVIK_PLATFORM_EXPORT UIApplicationDelegate : public UIResponder {
public:
  virtual std::optional<std::shared_ptr<UIWindow>> window() const { return std::nullopt; }
};

// A delegate that keeps a settable window, as a host's usually does.
class MORVIK_PLATFORM_EXPORT UIWindowOwningApplicationDelegate : public UIApplicationDelegate {
public:
  std::optional<std::shared_ptr<UIWindow>> window() const override { return window_; }
  void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

private:
  std::shared_ptr<UIWindow> window_;
};

}  // namespace platform
