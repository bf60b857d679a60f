#pragma once

#include <memory>

#include "identity/scenes/BaseWebViewControllerDelegate.h"
#include "login-ui/screens/web/BaseWebViewProtocols.h"
#include "login-ui/screens/web/WebContentView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/webkit/WKNavigationDelegate.h"
#include "platform/webkit/WKUIDelegate.h"

namespace morvik {

// The in-app web module's screen: its view is the content view, it is the
// web view's navigation and interface delegate and hands every navigation
// and challenge to the interactor, opens links that ask for a new window
// in the same web view, and closes itself by its close button.
//
// Owns the interactor, the router and the content view; holds its delegate
// weakly. Without an interactor every navigation and challenge is
// cancelled. Main thread only.
class BaseWebViewController final : public platform::UIViewController,
                                    public BaseWebViewControllerProtocol,
                                    public BaseWebViewDelegateProtocol,
                                    public platform::WKNavigationDelegate,
                                    public platform::WKUIDelegate {
public:
  const std::shared_ptr<BaseWebViewInteractorProtocol>& interactor() const { return interactor_; }
  void setInteractor(std::shared_ptr<BaseWebViewInteractorProtocol> interactor) { interactor_ = std::move(interactor); }
  const std::shared_ptr<BaseWebViewRouterProtocol>& router() const { return router_; }
  void setRouter(std::shared_ptr<BaseWebViewRouterProtocol> router) { router_ = std::move(router); }
  std::shared_ptr<BaseWebViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<WebContentView> contentView() const override { return contentView_; }
  void setContentView(std::shared_ptr<WebContentView> view) { contentView_ = std::move(view); }

  void loadView() override;
  void viewDidLoad() override;

  // Dismisses the screen, animated, then tells the delegate.
  void closeButtonTapped() override;
  void backButtonTapped() override;

  void decidePolicyForNavigationAction(platform::WKWebView& webView,
                                       const std::shared_ptr<platform::WKNavigationAction>& action,
                                       platform::WKNavigationActionDecisionHandler decisionHandler) override;
  void didCommit(platform::WKWebView& webView, const std::shared_ptr<platform::WKNavigation>& navigation) override;
  void didReceiveAuthenticationChallenge(platform::WKWebView& webView,
                                         const platform::URLAuthenticationChallenge& challenge,
                                         platform::WKChallengeCompletionHandler completionHandler) override;
  std::shared_ptr<platform::WKWebView> createWebViewWith(
      platform::WKWebView& webView, const std::shared_ptr<platform::WKWebViewConfiguration>& configuration,
      const std::shared_ptr<platform::WKNavigationAction>& action, const platform::WKWindowFeatures& features) override;

private:
  std::shared_ptr<BaseWebViewInteractorProtocol> interactor_;
  std::shared_ptr<BaseWebViewRouterProtocol> router_;
  std::weak_ptr<BaseWebViewControllerDelegate> delegate_;
  std::shared_ptr<WebContentView> contentView_;
};

}  // namespace morvik
