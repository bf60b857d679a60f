#pragma once

#include "platform/PlatformExport.h"

namespace platform {

class SFSafariViewController;

// What the in-app browser tells its delegate, on the main thread.
class MORVIK_PLATFORM_EXPORT SFSafariViewControllerDelegate {
public:
  virtual ~SFSafariViewControllerDelegate() = default;

  // The user closed the browser with its Done button; it is dismissed.
  virtual void safariViewControllerDidFinish(SFSafariViewController&) {}
};

}  // namespace platform
