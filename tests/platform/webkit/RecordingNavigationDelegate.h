/*
 * Supplies a navigation delegate for web view tests. It logs one line, tagged with the web view's
 * URL at that moment, for each policy decision, provisional start, redirect, failure, commit,
 * finish and authentication challenge, and it keeps every navigation action it is asked about.
 * Tests change its answers through public fields: a policy function, a flag that sends decisions
 * from a global queue, and a challenge handler. shippedAnchorCheck builds one such handler, which
 * evaluates the server's trust with an extra root certificate on a global queue.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/security/SecCertificate.h"
#include "platform/security/SecPolicy.h"
#include "platform/security/SecTrust.h"
#include "platform/webkit/WKNavigationDelegate.h"
#include "platform/webkit/WKWebView.h"

// A navigation delegate for the web view tests: notes each call with the
// web view's URL at that moment, and answers policies and challenges as
// the test says, on the main thread or from a global queue.
namespace platform::webkittest {

using Log = std::vector<std::string>;

// Gives short names for navigation types in the log; other, and any value the switch does not
// list, gives "other".
inline std::string typeName(WKNavigationType type) {
  switch (type) {
    case WKNavigationType::linkActivated:
      return "link";
    case WKNavigationType::formSubmitted:
      return "form";
    case WKNavigationType::backForward:
      return "backForward";
    case WKNavigationType::reload:
      return "reload";
    case WKNavigationType::formResubmitted:
      return "formResubmitted";
    case WKNavigationType::other:
      break;
  }
  return "other";
}

class RecordingNavigationDelegate : public WKNavigationDelegate {
public:
  using Policy = std::function<WKNavigationActionPolicy(const WKNavigationAction&)>;
  using Challenge = std::function<void(const URLAuthenticationChallenge&, WKChallengeCompletionHandler)>;

  void decidePolicyForNavigationAction(WKWebView& webView, const std::shared_ptr<WKNavigationAction>& action,
                                       WKNavigationActionDecisionHandler decisionHandler) override {
    // Actions are kept before the answer is given, so a test can inspect them even when the
    // decision arrives later.
    actions.push_back(action);
    // A line reads policy, the type name and the request URL, then " (new window)" when the action
    // has no target frame, then @ and the web view's current URL.
    log.push_back("policy " + typeName(action->navigationType()) + " " + action->request().url().absoluteString() +
                  (action->targetFrame() ? "" : " (new window)") + " @ " + urlOf(webView));
    // The policy is asked on the calling thread in both branches; only the reply may move to a
    // queue.
    const WKNavigationActionPolicy answer = policy(*action);
    if (answersFromGlobalQueue) {
      // The handler and the answer are copied into the block, so the reply can come after this
      // method returns, from a user-interactive global queue.
      DispatchQueue::global(DispatchQoS::userInteractive)->async([decisionHandler, answer] {
        decisionHandler(answer);
      });
    } else {
      decisionHandler(answer);
    }
  }
  void didStartProvisionalNavigation(WKWebView& webView, const std::shared_ptr<WKNavigation>&) override {
    note("start", webView);
  }
  void didReceiveServerRedirectForProvisionalNavigation(WKWebView& webView,
                                                        const std::shared_ptr<WKNavigation>&) override {
    note("redirect", webView);
  }
  void didFailProvisionalNavigation(WKWebView& webView, const std::shared_ptr<WKNavigation>&,
                                    const NSError& error) override {
    note("fail " + std::to_string(error.code()), webView);
  }
  void didCommit(WKWebView& webView, const std::shared_ptr<WKNavigation>&) override { note("commit", webView); }
  void didFinish(WKWebView& webView, const std::shared_ptr<WKNavigation>&) override { note("finish", webView); }
  void didReceiveAuthenticationChallenge(WKWebView& webView, const URLAuthenticationChallenge& received,
                                         WKChallengeCompletionHandler completionHandler) override {
    note("challenge " + received.protectionSpace().host(), webView);
    // With no challenge handler set, the base delegate's default answer is used.
    if (challenge) {
      challenge(received, std::move(completionHandler));
    } else {
      WKNavigationDelegate::didReceiveAuthenticationChallenge(webView, received, std::move(completionHandler));
    }
  }

  // By default every navigation is allowed.
  Policy policy = [](const WKNavigationAction&) { return WKNavigationActionPolicy::allow; };
  // When false, each decision is answered before this method returns.
  bool answersFromGlobalQueue = false;
  Challenge challenge;
  Log log;
  std::vector<std::shared_ptr<WKNavigationAction>> actions;

private:
  static std::string urlOf(const WKWebView& webView) {
    // The web view can have no URL before a navigation commits, and the log then shows "(no url)".
    return webView.url() ? webView.url()->absoluteString() : "(no url)";
  }
  void note(const std::string& what, WKWebView& webView) { log.push_back(what + " @ " + urlOf(webView)); }
};

// The in-app web module's check: the shipped certificates as anchors beside
// the system's, for the challenge's host, decided on a global queue; a
// chain that fails is cancelled.
inline RecordingNavigationDelegate::Challenge shippedAnchorCheck(Data shippedRoot) {
  // The root bytes are captured by value, so the handler keeps its own copy after
  // shippedAnchorCheck returns.
  return [shippedRoot](const URLAuthenticationChallenge& challenge, WKChallengeCompletionHandler completion) {
    // Evaluation runs on a global queue, and the completion is called from that queue.
    DispatchQueue::global(DispatchQoS::userInteractive)->async([shippedRoot, challenge, completion] {
      const URLProtectionSpace& space = challenge.protectionSpace();
      const SecTrustRef& trust = space.serverTrust();
      // The shipped root becomes an anchor, and turning anchors-only off keeps the system's roots
      // trusted as well.
      SecTrustSetAnchorCertificates(trust, {SecCertificateCreateWithData(shippedRoot)});
      SecTrustSetAnchorCertificatesOnly(trust, false);
      // An SSL policy for a server at the challenge's host, so the certificate's name is checked
      // along with its chain.
      SecTrustSetPolicies(trust, SecPolicyCreateSSL(true, space.host()));
      if (SecTrustEvaluateWithError(trust, nullptr)) {
        // A chain that passes is answered with a credential built from the same trust object.
        completion(URLSessionAuthChallengeDisposition::useCredential, std::make_shared<URLCredential>(trust));
      } else {
        completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, nullptr);
      }
    });
  };
}

}  // namespace platform::webkittest
