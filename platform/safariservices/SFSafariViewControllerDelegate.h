#pragma once

namespace platform {

class SFSafariViewController;

// What the in-app browser tells its delegate, on the main thread.
class SFSafariViewControllerDelegate {
public:
  virtual ~SFSafariViewControllerDelegate() = default;

  // The user closed the browser with its Done button; it is dismissed.
  virtual void safariViewControllerDidFinish(SFSafariViewController&) {}
};

}  // namespace platform
