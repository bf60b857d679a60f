#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Data.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/URLRequest.h"
#include "platform/uikit/UIView.h"
#include "platform/webkit/WKBackForwardList.h"
#include "platform/webkit/WKNavigationAction.h"
#include "platform/webkit/WKNavigationDelegate.h"
#include "platform/webkit/WKUIDelegate.h"
#include "platform/webkit/WKWebViewConfiguration.h"

namespace platform {

class UILabel;
class UIScrollView;
class WebNavigationEngine;

// A web page in a view: its navigations run as WebNavigationEngine says
// (policies, redirects, challenges, history, progress), through the
// project's own URL session. Nothing is rendered and no script runs: the
// view shows a placeholder, the page's URL on grey, and tests act as the page
// through `simulateLinkClick` and `simulateFormSubmit`, reading what it
// holds from `pageData`. The platform would refuse clear-text http in some
// setups; this stand-in has no such policy.
//
// The delegates are held weakly. Main thread only.
class WKWebView : public UIView {
public:
  WKWebView(const CGRect& frame, std::shared_ptr<WKWebViewConfiguration> configuration);
  ~WKWebView() override;

  const std::shared_ptr<WKWebViewConfiguration>& configuration() const { return configuration_; }
  // The scroll view of the page (the view's one subview, filling it).
  const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }

  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool allowsBackForwardNavigationGestures() const { return allowsBackForwardNavigationGestures_; }
  void setAllowsBackForwardNavigationGestures(bool allows) { allowsBackForwardNavigationGestures_ = allows; }

  std::shared_ptr<WKNavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
  void setNavigationDelegate(const std::shared_ptr<WKNavigationDelegate>& delegate) { navigationDelegate_ = delegate; }
  std::shared_ptr<WKUIDelegate> uiDelegate() const { return uiDelegate_.lock(); }
  void setUIDelegate(const std::shared_ptr<WKUIDelegate>& delegate) { uiDelegate_ = delegate; }

  // A navigation of type other to the request.
  std::shared_ptr<WKNavigation> load(URLRequest request);
  // Nil when there is no page to go to.
  std::shared_ptr<WKNavigation> goBack();
  std::shared_ptr<WKNavigation> goForward();
  std::shared_ptr<WKNavigation> reload();
  void stopLoading();

  // The provisional navigation's URL while one runs, else the page's.
  std::optional<URL> url() const;
  [[nodiscard]] std::shared_ptr<NSKeyValueObservation> observeURL(
      NSKeyValueObservingOptions options, ObservableProperty<std::optional<URL>>::Callback callback);
  std::optional<std::string> title() const;
  bool isLoading() const;
  bool canGoBack() const;
  bool canGoForward() const;
  const std::shared_ptr<WKBackForwardList>& backForwardList() const;
  // From 0.1 when a navigation starts to 1.0 when it ends; every change on the main thread.
  double estimatedProgress() const;
  [[nodiscard]] std::shared_ptr<NSKeyValueObservation> observeEstimatedProgress(
      NSKeyValueObservingOptions options, ObservableProperty<double>::Callback callback);

  // --- The page, for tests: a link or a form of the page shown, and what it holds.
  // A link activated in the page; with `newWindow` it asks for a new window
  // (the action has no target frame).
  std::shared_ptr<WKNavigation> simulateLinkClick(const URL& url, bool newWindow = false);
  // A form sent from the page, its fields already encoded in `body` as
  // application/x-www-form-urlencoded.
  std::shared_ptr<WKNavigation> simulateFormSubmit(const URL& url, const std::string& method, Data body);
  // The body of the page shown; nil before the first commit.
  std::optional<Data> pageData() const;

protected:
  void didInit() override;

private:
  // The frame of the page shown, as a source of its links and forms.
  std::shared_ptr<WKFrameInfo> pageFrame() const;
  std::shared_ptr<WKNavigation> navigateInHistory(int offset);

  std::shared_ptr<WKWebViewConfiguration> configuration_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<WebNavigationEngine> engine_;
  std::shared_ptr<NSKeyValueObservation> urlObservation_;
  std::weak_ptr<WKNavigationDelegate> navigationDelegate_;
  std::weak_ptr<WKUIDelegate> uiDelegate_;
  bool opaque_ = true;
  bool allowsBackForwardNavigationGestures_ = false;
};

}  // namespace platform
