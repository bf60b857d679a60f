#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URL.h"
#include "platform/safariservices/SFSafariViewControllerDelegate.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/webkit/WKWebView.h"

namespace platform {

// The system's in-app browser, as a view controller shown by `present` or
// `show`. Once its view loads, it loads and draws the page it was made for in
// a web view of its own (its own cookies, the system's trust, no navigation
// delegate of the application's) under its bar: Done, and the host of the
// page shown, in the bar tint and control tint given. Done (`simulateDone`
// in code) closes it. Made for a URL that is not http or https it raises
// NSInvalidArgumentException, as the platform does. The delegate is held
// weakly. Main thread only.
class MORVIK_PLATFORM_EXPORT SFSafariViewController : public UIViewController {
public:
  static constexpr CGFloat barHeight = 44;

  explicit SFSafariViewController(URL url);

  // The page it was made for.
  const URL& url() const { return url_; }

  const std::shared_ptr<UIColor>& preferredBarTintColor() const { return preferredBarTintColor_; }
  void setPreferredBarTintColor(std::shared_ptr<UIColor> color) {
    preferredBarTintColor_ = std::move(color);
    applyTints();
  }
  const std::shared_ptr<UIColor>& preferredControlTintColor() const { return preferredControlTintColor_; }
  void setPreferredControlTintColor(std::shared_ptr<UIColor> color) {
    preferredControlTintColor_ = std::move(color);
    applyTints();
  }

  std::shared_ptr<SFSafariViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SFSafariViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // The browser's web view and its bar's parts; nil before the view loads.
  const std::shared_ptr<WKWebView>& webView() const { return webView_; }
  const std::shared_ptr<UIButton>& doneButton() const { return doneButton_; }
  const std::shared_ptr<UILabel>& hostLabel() const { return hostLabel_; }

  // The user taps Done: the browser is dismissed (taken off its navigation
  // stack when it was pushed), then the delegate hears of it.
  void simulateDone();

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

private:
  void doneTapped(UIControl& sender);
  void applyTints();
  void showHost(const std::optional<URL>& url);

  URL url_;
  std::shared_ptr<UIView> bar_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UILabel> hostLabel_;
  std::shared_ptr<WKWebView> webView_;
  std::shared_ptr<NSKeyValueObservation> urlObservation_;
  std::shared_ptr<UIColor> preferredBarTintColor_;
  std::shared_ptr<UIColor> preferredControlTintColor_;
  std::weak_ptr<SFSafariViewControllerDelegate> delegate_;
};

}  // namespace platform
