#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/URLAuthenticationChallenge.h"
#include "platform/uikit/UIColor.h"
#include "platform/webkit/WKNavigationDelegate.h"
#include "platform/webkit/WKWebView.h"

// The interfaces by which the parts of the in-app web module reach each
// other: controller, interactor, presenter, router and content view.

namespace morvik {

class WebContentView;

// The content view's bar buttons, told to the module's controller.
class BaseWebViewDelegateProtocol {
public:
  virtual ~BaseWebViewDelegateProtocol() = default;
  virtual void closeButtonTapped() = 0;
  virtual void backButtonTapped() = 0;
};

// What the presenter reaches of the controller: its content view.
class BaseWebViewControllerProtocol {
public:
  virtual ~BaseWebViewControllerProtocol() = default;
  virtual std::shared_ptr<WebContentView> contentView() const = 0;
};

// Drives the content view. Main thread only.
class BaseWebViewPresenterProtocol {
public:
  virtual ~BaseWebViewPresenterProtocol() = default;
  // Titles the page with the start URL's host and loads it.
  virtual void loadStartPage(platform::WKWebView& webView) = 0;
  // The back button while the web view can go back, none otherwise.
  virtual void updateBackButton(platform::WKWebView& webView) = 0;
  // The title again, with the host of the page the web view shows.
  virtual void updateTitle(platform::WKWebView& webView) = 0;
};

// Opens a page of the module in the system's in-app browser. Main thread only.
class BaseWebViewRouterProtocol {
public:
  virtual ~BaseWebViewRouterProtocol() = default;
  virtual void openInSafari(const platform::URL& url) = 0;
};

// What the router reads of the interactor.
class BaseWebViewDataSourceProtocol {
public:
  virtual ~BaseWebViewDataSourceProtocol() = default;
  virtual std::shared_ptr<platform::UIColor> navigationColor() const = 0;
};

// The module's decisions, as the controller hands them over from the web
// view's delegate calls (on the main thread).
class BaseWebViewInteractorProtocol {
public:
  virtual ~BaseWebViewInteractorProtocol() = default;
  virtual void loadStartPage(platform::WKWebView& webView) = 0;
  // `pageURL` is the page the web view is loading or shows.
  virtual void handleAuthChallenge(const std::optional<platform::URL>& pageURL,
                                   const platform::URLAuthenticationChallenge& challenge,
                                   platform::WKChallengeCompletionHandler completion) = 0;
  virtual void decidePolicy(const platform::URL& url, platform::WKNavigationActionDecisionHandler decisionHandler) = 0;
  virtual void didCommitNavigation(platform::WKWebView& webView) = 0;
};

}  // namespace morvik
