#pragma once

#include <memory>

#include "platform/foundation/url/URL.h"
#include "platform/safariservices/SFSafariViewControllerDelegate.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"

namespace platform {

// The system's in-app browser, as a view controller shown by `present` or
// `show`. It loads nothing: it keeps the URL it was made for and its tints
// for tests to read, and the user's Done is `simulateDone`. Made for a URL
// that is not http or https it raises NSInvalidArgumentException, as the
// platform does. The delegate is held weakly. Main thread only.
class SFSafariViewController : public UIViewController {
public:
  explicit SFSafariViewController(URL url);

  // The page it was made for.
  const URL& url() const { return url_; }

  const std::shared_ptr<UIColor>& preferredBarTintColor() const { return preferredBarTintColor_; }
  void setPreferredBarTintColor(std::shared_ptr<UIColor> color) { preferredBarTintColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& preferredControlTintColor() const { return preferredControlTintColor_; }
  void setPreferredControlTintColor(std::shared_ptr<UIColor> color) { preferredControlTintColor_ = std::move(color); }

  std::shared_ptr<SFSafariViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SFSafariViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // The user taps Done: the browser is dismissed (taken off its navigation
  // stack when it was pushed), then the delegate hears of it.
  void simulateDone();

private:
  URL url_;
  std::shared_ptr<UIColor> preferredBarTintColor_;
  std::shared_ptr<UIColor> preferredControlTintColor_;
  std::weak_ptr<SFSafariViewControllerDelegate> delegate_;
};

}  // namespace platform
