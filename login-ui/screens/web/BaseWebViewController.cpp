/*
 * Runs the in-app web screen. It takes the content view as its own view, wires itself into the web
 * view once the view loads, and forwards each navigation and challenge to the interactor, which
 * answers through the handler passed along.
 */
#include "login-ui/screens/web/BaseWebViewController.h"

namespace morvik {

void BaseWebViewController::loadView() { setView(contentView_); }

void BaseWebViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // With no content view there is no web view to wire, so no page loads.
  if (!contentView_) {
    return;
  }
  const auto self = platform::sharedFrom(this);
  contentView_->setup(self);
  const auto& webView = contentView_->webView();
  webView->setNavigationDelegate(self);
  webView->setUIDelegate(self);
  // The start page is requested only after both delegates are set, so its very first navigation
  // decision already reaches this controller.
  if (interactor_) {
    interactor_->loadStartPage(*webView);
  }
}

void BaseWebViewController::closeButtonTapped() {
  // No completion is passed, so the delegate is told as soon as dismissal starts, not when the
  // animation ends.
  dismiss(true, nullptr);
  if (const auto delegate = delegate_.lock()) {
    delegate->webViewControllerDidClose();
  }
}

void BaseWebViewController::backButtonTapped() {
  if (contentView_) {
    contentView_->webView()->goBack();
  }
}

void BaseWebViewController::decidePolicyForNavigationAction(
    platform::WKWebView& /*webView*/, const std::shared_ptr<platform::WKNavigationAction>& action,
    platform::WKNavigationActionDecisionHandler decisionHandler) {
  if (!interactor_) {
    // WebKit expects each handler to be called once; without an interactor the navigation is
    // cancelled here.
    decisionHandler(platform::WKNavigationActionPolicy::cancel);
    return;
  }
  interactor_->decidePolicy(action->request().url(), std::move(decisionHandler));
}

void BaseWebViewController::didCommit(platform::WKWebView& webView,
                                      const std::shared_ptr<platform::WKNavigation>& /*navigation*/) {
  if (interactor_) {
    interactor_->didCommitNavigation(webView);
  }
}

void BaseWebViewController::didReceiveAuthenticationChallenge(
    platform::WKWebView& webView, const platform::URLAuthenticationChallenge& challenge,
    platform::WKChallengeCompletionHandler completionHandler) {
  if (!interactor_) {
    // The challenge is cancelled the same way, with no credential.
    completionHandler(platform::URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, nullptr);
    return;
  }
  interactor_->handleAuthChallenge(webView.url(), challenge, std::move(completionHandler));
}

std::shared_ptr<platform::WKWebView> BaseWebViewController::createWebViewWith(
    platform::WKWebView& webView, const std::shared_ptr<platform::WKWebViewConfiguration>& /*configuration*/,
    const std::shared_ptr<platform::WKNavigationAction>& action, const platform::WKWindowFeatures& /*features*/) {
  // A link asking for a new window has no target frame. Loading its request in this web view and
  // returning no new web view keeps such pages inside this screen.
  if (!action->targetFrame()) {
    webView.load(action->request());
  }
  return nullptr;
}

}  // namespace morvik
