/*
 * Decides, off the main thread, what the web module does with each navigation and each
 * server-trust challenge, and sends pages it won't show to the browser through the router. Each
 * decision runs on a global user-interactive queue and calls WebKit's handler there. Follow-up
 * work hops to the main queue and holds the interactor only weakly. The only state kept is the
 * page last sent to the browser after a refused challenge, and it is cleared at each committed
 * navigation.
 */
#include "login-ui/screens/web/BaseWebViewInteractor.h"

#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "login-ui/screens/web/WebNavigationPolicy.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {
namespace {

const std::shared_ptr<platform::DispatchQueue>& decisionQueue() {
  // A shared concurrent queue, so separate decisions may run in parallel and finish in any order.
  return platform::DispatchQueue::global(platform::DispatchQoS::userInteractive);
}

}  // namespace

BaseWebViewInteractor::BaseWebViewInteractor(std::shared_ptr<BaseWebViewPresenterProtocol> presenter,
                                             std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                                             std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                                             std::shared_ptr<CertificatesServiceProtocol> certificatesService,
                                             std::shared_ptr<platform::UIColor> navigationColor, bool isSecure)
    : presenter_(std::move(presenter)),
      staticStorageService_(std::move(staticStorageService)),
      appMethodsWrapper_(std::move(appMethodsWrapper)),
      certificatesService_(std::move(certificatesService)),
      navigationColor_(std::move(navigationColor)),
      isSecure_(isSecure) {}

void BaseWebViewInteractor::loadStartPage(platform::WKWebView& webView) { presenter_->loadStartPage(webView); }

void BaseWebViewInteractor::decidePolicy(const platform::URL& url,
                                         platform::WKNavigationActionDecisionHandler decisionHandler) {
  // Everything the decision needs is captured by value, including a remote-config snapshot taken
  // now on the calling thread, so the background work never reads the interactor's members.
  decisionQueue()->async([weak = platform::weakFrom(this), url, decisionHandler = std::move(decisionHandler),
                          config = staticStorageService_->remoteConfigSnapshot(), isSecure = isSecure_,
                          wrapper = appMethodsWrapper_] {
    const WebNavigationDecision decision = decideWebNavigation(url, isSecure, *config);
    // Any decision other than allow cancels the navigation; two of those outcomes are then acted
    // on from the main queue.
    decisionHandler(decision == WebNavigationDecision::allow ? platform::WKNavigationActionPolicy::allow
                                                             : platform::WKNavigationActionPolicy::cancel);
    if (decision == WebNavigationDecision::openOutside) {
      // The wrapper is captured strongly, so the link is logged and opened even if the interactor
      // has been released meanwhile.
      platform::DispatchQueue::main()->async([url, wrapper] {
        diagnostic(StringTable::text(StringTable::Format::logsOpenDeeplinkValue, {url.debugDescription()}));
        wrapper->openURL(url, {}, nullptr);
      });
    } else if (decision == WebNavigationDecision::openInBrowser) {
      // Opening in the browser needs the router, reached through the interactor, so it is skipped
      // once the interactor is gone.
      platform::DispatchQueue::main()->async([weak, url] {
        if (const auto self = weak.lock()) {
          self->openInBrowser(url);
        }
      });
    }
  });
}

void BaseWebViewInteractor::handleAuthChallenge(const std::optional<platform::URL>& pageURL,
                                                const platform::URLAuthenticationChallenge& challenge,
                                                platform::WKChallengeCompletionHandler completion) {
  decisionQueue()->async([weak = platform::weakFrom(this), pageURL, challenge, completion = std::move(completion),
                          certificates = certificatesService_, isSecure = isSecure_] {
    // A credential from the certificate service means the trust check passed, and the connection
    // goes on with it.
    if (auto credential = certificates->checkServerTrust(challenge)) {
      completion(platform::URLSessionAuthChallengeDisposition::useCredential, std::move(credential));
      return;
    }
    completion(platform::URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, nullptr);
    // The refusal is told and followed up in one main-queue turn, so whoever
    // sees the message knows the follow-up has run.
    platform::DispatchQueue::main()->async(
        [weak, host = challenge.protectionSpace().host(), page = isSecure ? pageURL : std::nullopt] {
          // The page is present only when the module is secure, so an insecure module logs the
          // refusal but never opens the browser.
          diagnostic(StringTable::text(StringTable::Format::logsOpenDeniedValue, {host}));
          if (const auto self = weak.lock(); self && page) {
            self->openInBrowserOnce(*page);
          }
        });
  });
}

void BaseWebViewInteractor::didCommitNavigation(platform::WKWebView& webView) {
  // Clearing the remembered page lets a later refused challenge on the same page open the browser
  // again.
  pageSentToBrowser_.reset();
  presenter_->updateBackButton(webView);
  presenter_->updateTitle(webView);
}

void BaseWebViewInteractor::openInBrowserOnce(const platform::URL& page) {
  // Every new connection of a page is challenged; the user needs the browser once.
  if (pageSentToBrowser_ == page.absoluteString()) {
    return;
  }
  // For example, two refused challenges on page A before any commit open the browser once; after a
  // commit, the next refusal on A opens it again.
  pageSentToBrowser_ = page.absoluteString();
  openInBrowser(page);
}

void BaseWebViewInteractor::openInBrowser(const platform::URL& url) {
  // The router is held weakly; if it is gone, the request is dropped.
  if (const auto router = router_.lock()) {
    router->openInSafari(url);
  }
}

}  // namespace morvik
