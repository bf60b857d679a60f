#pragma once

namespace morvik {

// Told when a web page's controller has dismissed itself (its close button).
// The controller holds its delegate weakly and calls it on the main thread.
class BaseWebViewControllerDelegate {
public:
  virtual ~BaseWebViewControllerDelegate() = default;
  virtual void webViewControllerDidClose() = 0;
};

}  // namespace morvik
