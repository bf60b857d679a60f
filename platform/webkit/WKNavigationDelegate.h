#pragma once

#include <functional>
#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/urlsession/URLAuthenticationChallenge.h"
#include "platform/webkit/WKNavigationAction.h"

namespace platform {

class WKWebView;

// Call once, from any thread; a second call, or none before the handler is
// released, stops the process, as the platform raises.
using WKNavigationActionDecisionHandler = std::function<void(WKNavigationActionPolicy)>;
using WKChallengeCompletionHandler = URLSessionChallengeCompletionHandler;

// What a web view asks and tells about its navigations, on the main thread.
// Every call is optional: the notices do nothing in the base, the policy
// question allows, and a challenge takes the default handling (the
// system's roots and the host).
class MORVIK_PLATFORM_EXPORT WKNavigationDelegate {
public:
  virtual ~WKNavigationDelegate() = default;

  virtual void decidePolicyForNavigationAction(WKWebView&, const std::shared_ptr<WKNavigationAction>&,
                                               WKNavigationActionDecisionHandler decisionHandler) {
    decisionHandler(WKNavigationActionPolicy::allow);
  }
  virtual void didStartProvisionalNavigation(WKWebView&, const std::shared_ptr<WKNavigation>&) {}
  virtual void didReceiveServerRedirectForProvisionalNavigation(WKWebView&, const std::shared_ptr<WKNavigation>&) {}
  virtual void didFailProvisionalNavigation(WKWebView&, const std::shared_ptr<WKNavigation>&, const NSError&) {}
  virtual void didCommit(WKWebView&, const std::shared_ptr<WKNavigation>&) {}
  virtual void didFinish(WKWebView&, const std::shared_ptr<WKNavigation>&) {}
  // For each new TLS connection of a navigation.
  virtual void didReceiveAuthenticationChallenge(WKWebView&, const URLAuthenticationChallenge&,
                                                 WKChallengeCompletionHandler completionHandler) {
    completionHandler(URLSessionAuthChallengeDisposition::performDefaultHandling, nullptr);
  }
};

}  // namespace platform
