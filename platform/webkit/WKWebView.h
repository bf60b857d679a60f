#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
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

class UIGestureRecognizer;
class UIScrollView;
class WebNavigationEngine;
class WebPageView;

// A web page in a view: its navigations run as WebNavigationEngine says
// (policies, redirects, challenges, history, progress), through the
// project's own URL session. The page committed is laid out and drawn
// (WebPage: HTML and CSS, its pictures and style sheets loaded through the
// same session) in the scroll view, which a finger scrolls; no script runs.
// A tap on a link or a submit button navigates as the page's own action
// does, a tap on a text field gives it the focus, and typed text
// (`insertText`, as the keyboard sends it) goes into that field. Tests may
// also act as the page through `simulateLinkClick` and `simulateFormSubmit`,
// reading what it holds from `pageData`. The platform would refuse
// clear-text http in some setups; this stand-in has no such policy.
//
// The delegates are held weakly. Main thread only.
class MORVIK_PLATFORM_EXPORT WKWebView : public UIView {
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

  // --- Typing, as the keyboard sends it to the page's focused text field
  // (a tap on a field focuses it). "\n" is the return key: it submits the
  // field's form. Without a focused field nothing happens.
  bool hasFocusedField() const;
  void insertText(const std::string& text);
  void deleteBackward();

  // The engine's side: the page it committed is to be shown.
  void showCommittedPage();

  // --- The page, for tests: a link or a form of the page shown, and what it holds.
  // A link activated in the page; with `newWindow` it asks for a new window
  // (the action has no target frame).
  std::shared_ptr<WKNavigation> simulateLinkClick(const URL& url, bool newWindow = false);
  // A form sent from the page, its fields already encoded in `body` as
  // application/x-www-form-urlencoded.
  std::shared_ptr<WKNavigation> simulateFormSubmit(const URL& url, const std::string& method, Data body);
  // The body of the page shown; nil before the first commit.
  std::optional<Data> pageData() const;
  // The value of the form field at a point of the web view; nil where there is none.
  std::optional<std::string> fieldValueAt(CGPoint point) const;

  void layoutSubviews() override;

protected:
  void didInit() override;

private:
  void pageTapped(UIGestureRecognizer& recognizer);
  // Lays the page out in the scroll view's size and sizes the scroll view's content to it.
  void layoutPage();
  std::shared_ptr<WKNavigation> activateLink(const URL& url, bool newWindow);
  std::shared_ptr<WKNavigation> submitForm(const URL& url, const std::string& method, std::optional<Data> body);
  // The frame of the page shown, as a source of its links and forms.
  std::shared_ptr<WKFrameInfo> pageFrame() const;
  std::shared_ptr<WKNavigation> navigateInHistory(int offset);

  std::shared_ptr<WKWebViewConfiguration> configuration_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<WebPageView> pageView_;
  std::shared_ptr<WebNavigationEngine> engine_;
  std::weak_ptr<WKNavigationDelegate> navigationDelegate_;
  std::weak_ptr<WKUIDelegate> uiDelegate_;
  bool opaque_ = true;
  bool allowsBackForwardNavigationGestures_ = false;
};

}  // namespace platform
