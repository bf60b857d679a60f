#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/NavigationBarHelpers.h"
#include "login-ui/screens/web/BaseWebViewProtocols.h"
#include "platform/objc/KeyValueObserving.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/controls/UIProgressView.h"
#include "platform/webkit/WKWebView.h"

namespace morvik {

// The view of the web module's controller: the web view, the close and back
// buttons and a two-line title in the controller's navigation item, and the
// loading progress as a thin bar along the bottom of its navigation bar.
// `BaseWebView` (pages in a panel) and `AuthWebView` (the authorization page
// and modal pages) differ only in how they make their parts.
//
// Nothing is built until `setup`; each part is made once, on first use. The
// delegate, which is the controller, is held weakly; without it only the
// web view is shown. Main thread only.
class WebContentView : public platform::UIView {
public:
  explicit WebContentView(std::shared_ptr<platform::UIColor> navigationColor)
      : navigationColor_(std::move(navigationColor)) {}
  ~WebContentView() override;

  const std::shared_ptr<platform::WKWebView>& webView();
  const std::shared_ptr<platform::UIBarButtonItem>& closeBarButton();
  const std::shared_ptr<platform::UIBarButtonItem>& backBarButton();
  const std::shared_ptr<platform::UIProgressView>& progressView();
  const std::shared_ptr<platform::UIColor>& navigationColor() const { return navigationColor_; }

  // The delegate must be the module's controller: its navigation item and
  // navigation controller carry the buttons, title, line and progress bar.
  void setup(const std::shared_ptr<BaseWebViewDelegateProtocol>& delegate);
  void setTitle(std::optional<std::string> title, std::optional<std::string> subtitle);
  void showBackButton();
  void hideBackButton();

  void closeBarButtonAction();
  void backBarButtonAction();

protected:
  virtual void configureWebView(platform::WKWebView& webView) = 0;
  virtual std::shared_ptr<platform::UIBarButtonItem> makeCloseBarButton() = 0;
  virtual std::shared_ptr<platform::UIBarButtonItem> makeBackBarButton() = 0;
  // The navigation title's two lines for the module's title and subtitle.
  virtual std::pair<NavigationTitleLine, NavigationTitleLine> titleLines(std::optional<std::string> title,
                                                                         std::optional<std::string> subtitle) const = 0;

private:
  std::shared_ptr<platform::UIViewController> controller() const;
  void observeProgress();
  void progressChanged(double progress);

  std::weak_ptr<BaseWebViewDelegateProtocol> delegate_;
  std::shared_ptr<platform::NSKeyValueObservation> observerWebViewEstimatedProgress_;
  const std::shared_ptr<platform::UIColor> navigationColor_;
  std::shared_ptr<platform::WKWebView> webView_;
  std::shared_ptr<platform::UIBarButtonItem> closeBarButton_;
  std::shared_ptr<platform::UIBarButtonItem> backBarButton_;
  std::shared_ptr<platform::UIProgressView> progressView_;
};

}  // namespace morvik
