#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/network/session/CertificatesServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "login-ui/screens/web/BaseWebViewProtocols.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// The web module's decisions. Navigation policies and server-trust
// challenges are decided on a global queue of user-interactive quality of
// service: each handler is answered exactly once, there, before anything
// that touches the interface (opening outside, the in-app browser) is
// queued to the main queue. Off the main thread it reads only its fixed
// fields and the remote configuration's immutable snapshot.
//
// In secure mode only https pages of white-listed hosts (and ".pdf"
// documents) stay in the web view, clear-text pages are refused, and a page
// whose certificate check fails moves to the in-app browser, once however
// many of its connections fail.
//
// Owns its presenter; holds the router weakly (the router owns it).
class BaseWebViewInteractor final : public platform::NSObject,
                                    public BaseWebViewInteractorProtocol,
                                    public BaseWebViewDataSourceProtocol {
public:
  BaseWebViewInteractor(std::shared_ptr<BaseWebViewPresenterProtocol> presenter,
                        std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                        std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                        std::shared_ptr<CertificatesServiceProtocol> certificatesService,
                        std::shared_ptr<platform::UIColor> navigationColor, bool isSecure);

  void setRouter(const std::shared_ptr<BaseWebViewRouterProtocol>& router) { router_ = router; }
  bool isSecure() const { return isSecure_; }

  std::shared_ptr<platform::UIColor> navigationColor() const override { return navigationColor_; }

  void loadStartPage(platform::WKWebView& webView) override;
  void handleAuthChallenge(const std::optional<platform::URL>& pageURL,
                           const platform::URLAuthenticationChallenge& challenge,
                           platform::WKChallengeCompletionHandler completion) override;
  void decidePolicy(const platform::URL& url, platform::WKNavigationActionDecisionHandler decisionHandler) override;
  void didCommitNavigation(platform::WKWebView& webView) override;

private:
  // Main queue.
  void openInBrowserOnce(const platform::URL& page);
  void openInBrowser(const platform::URL& url);

  const std::shared_ptr<BaseWebViewPresenterProtocol> presenter_;
  const std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  const std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper_;
  const std::shared_ptr<CertificatesServiceProtocol> certificatesService_;
  const std::shared_ptr<platform::UIColor> navigationColor_;
  const bool isSecure_;
  std::weak_ptr<BaseWebViewRouterProtocol> router_;
  // The page last handed to the browser for a failed certificate check,
  // until a page commits. Main queue only.
  std::optional<std::string> pageSentToBrowser_;
};

}  // namespace morvik
