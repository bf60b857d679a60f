/*
 * Checks the navigation and server-trust decisions of BaseWebViewInteractor. Each answer handed to
 * the web view must come off the main thread, and follow-ups, such as opening the browser or an
 * external link, come afterwards on the main queue. EventLog collects both kinds under a mutex
 * because they arrive on different threads. policyRecorder and challengeRecorder check the thread
 * and turn each answer into a log entry, while RecordingRouter logs browser openings. Tests call
 * settle after each request, which pumps the clock until enough entries exist and then runs ready
 * main-queue work, so the order can be asserted.
 */
#include "login-ui/screens/web/BaseWebViewInteractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "core/network/session/CertificatesService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "platform/dispatch/MainLoop.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::URLSessionAuthChallengeDisposition;

// What happened, in order, from whichever thread: the answers given to the
// web view and the follow-ups on the main queue.
class EventLog {
public:
  // Locked because web view answers arrive on a worker thread while the router writes from the
  // main thread.
  void add(std::string event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Returns a copy taken under the lock, so callers can iterate while writes continue.
  std::vector<std::string> events() const {
    const std::lock_guard lock(mutex_);
    return events_;
  }
  void clear() {
    const std::lock_guard lock(mutex_);
    events_.clear();
  }

private:
  // Mutable so that the const events() can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

class RecordingRouter final : public BaseWebViewRouterProtocol {
public:
  explicit RecordingRouter(EventLog& log) : log_(log) {}
  void openInSafari(const platform::URL& url) override {
    // Browser openings are a main-queue follow-up; a call from any other thread fails the test.
    EXPECT_TRUE(platform::MainLoop::shared().isMainThread());
    log_.add("browser " + url.absoluteString());
  }

private:
  EventLog& log_;
};

class NoPresenter final : public BaseWebViewPresenterProtocol {
public:
  // Empty bodies: the presenter side of the interactor is not exercised here.
  void loadStartPage(platform::WKWebView&) override {}
  void updateBackButton(platform::WKWebView&) override {}
  void updateTitle(platform::WKWebView&) override {}
};

// Passes the challenges of the hosts it is told, as a chain to a shipped
// certificate would; the real check has its own tests.
class ScriptedCertificates final : public CertificatesServiceProtocol {
public:
  std::shared_ptr<platform::URLCredential> checkServerTrust(
      const platform::URLAuthenticationChallenge& challenge) override {
    // Returns the shared credential for pinned.example and null for every other host, whatever the
    // authentication method.
    return challenge.protectionSpace().host() == "pinned.example" ? credential : nullptr;
  }
  // Tests only check whether a credential came with the answer, not what it holds.
  const std::shared_ptr<platform::URLCredential> credential = std::make_shared<platform::URLCredential>(nullptr);
};

platform::URLAuthenticationChallenge challengeFor(const std::string& host,
                                                  const char* method = platform::NSURLAuthenticationMethodServerTrust) {
  // Port 443 over https with the given method, which is server trust unless a caller passes
  // another.
  return platform::URLAuthenticationChallenge(platform::URLProtectionSpace(host, 443, "https", method, nullptr));
}

// Dereferences the parsed result, so the text must be a URL that parses.
platform::URL url(const std::string& text) { return *platform::URL::fromString(text); }

class BaseWebViewInteractorTest : public testing::SdkTest {
protected:
  std::shared_ptr<BaseWebViewInteractor> makeInteractor(
      bool isSecure,
      std::shared_ptr<CertificatesServiceProtocol> certificates = std::make_shared<ScriptedCertificates>()) {
    // Each interactor gets its own presenter, storage service and wrapper but shares the fixture's
    // router, so browser openings land in the common log.
    auto interactor = platform::make<BaseWebViewInteractor>(
        std::make_shared<NoPresenter>(), std::make_shared<StaticStorageService>(),
        std::make_shared<AppMethodsWrapper>(), std::move(certificates), platform::UIColor::black(), isSecure);
    interactor->setRouter(router);
    return interactor;
  }

  platform::WKNavigationActionDecisionHandler policyRecorder() {
    return [this](platform::WKNavigationActionPolicy policy) {
      // Fails the test if the decision handler is called on the main thread; only allow is told
      // apart, and anything else is logged as cancel.
      EXPECT_FALSE(platform::MainLoop::shared().isMainThread());
      log.add(policy == platform::WKNavigationActionPolicy::allow ? "allow" : "cancel");
    };
  }

  platform::WKChallengeCompletionHandler challengeRecorder() {
    return [this](URLSessionAuthChallengeDisposition disposition, std::shared_ptr<platform::URLCredential> credential) {
      EXPECT_FALSE(platform::MainLoop::shared().isMainThread());
      // useCredential is split by whether a credential came with it, and a cancel with a
      // credential is logged separately, so a test can see exactly what was passed.
      switch (disposition) {
        case URLSessionAuthChallengeDisposition::useCredential:
          log.add(credential ? "use credential" : "use no credential");
          break;
        case URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge:
          log.add(credential ? "cancel with a credential" : "cancel");
          break;
        default:
          log.add("other disposition");
      }
    };
  }

  // Lets the decision queue answer and the main queue run what it queued.
  void settle(std::size_t events) {
    // Waits until at least that many entries exist and then runs ready main-queue work; for
    // example, settle(2) after an outside https page waits for its cancel and the browser
    // follow-up.
    clock.pumpUntil([&] { return log.events().size() >= events; });
    clock.runReady();
  }

  testing::ApplicationDriver application;
  EventLog log;
  std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>(log);
};

// The host list holds id.example. An outside https page is cancelled and sent to the browser, a
// custom-scheme link is cancelled and handed to the application, and an https page of the listed
// host is allowed. Each settle count is the log size expected after that request.
TEST_F(BaseWebViewInteractorTest, EachNavigationIsAnsweredOnceOffTheMainThreadBeforeItsFollowUp) {
  StaticStorageService().setRemoteConfig([] {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.hostsWhiteList = std::vector<std::string>{"id.example"};
    return config;
  }());
  const auto interactor = makeInteractor(true);

  interactor->decidePolicy(url("https://elsewhere.example/terms"), policyRecorder());
  settle(2);
  interactor->decidePolicy(url("org.partner.app://callback?code=7"), policyRecorder());
  settle(3);
  interactor->decidePolicy(url("https://id.example/authorize"), policyRecorder());
  settle(4);

  EXPECT_EQ(log.events(),
            (std::vector<std::string>{"cancel", "browser https://elsewhere.example/terms", "cancel", "allow"}));
  EXPECT_EQ(application.openedURLs(), std::vector<std::string>{"org.partner.app://callback?code=7"});
}

// In insecure mode a custom-scheme link is still cancelled. The application's opened list is empty
// at the moment of the cancel answer and fills only afterwards, and the two diagnostics appear in
// the order shown.
TEST_F(BaseWebViewInteractorTest, ADeepLinkIsOpenedOutsideOnlyAfterItsNavigationWasCancelled) {
  testing::DiagnosticCapture diagnostics;
  const auto interactor = makeInteractor(false);
  std::vector<std::string> openedWhenAnswered;
  interactor->decidePolicy(url("org.partner.app://callback?code=7"), [&](platform::WKNavigationActionPolicy policy) {
    openedWhenAnswered = application.openedURLs();
    log.add(policy == platform::WKNavigationActionPolicy::allow ? "allow" : "cancel");
  });
  settle(1);
  // The external opening follows the answer, so it needs its own wait beyond settle.
  clock.pumpUntil([&] { return !application.openedURLs().empty(); });

  EXPECT_TRUE(openedWhenAnswered.empty());
  EXPECT_EQ(log.events(), std::vector<std::string>{"cancel"});
  EXPECT_EQ(application.openedURLs(), std::vector<std::string>{"org.partner.app://callback?code=7"});
  EXPECT_EQ(diagnostics.texts(),
            (std::vector<std::string>{"🆔🏠🚪 Open deeplink org.partner.app://callback?code=7",
                                      "🆔✨👐🏻 Открываем ссылку во внешней среде: "
                                      "\"org.partner.app://callback?code=7\""}));
}

// When the certificate check passes, the credential is used in either mode. When it fails, the
// challenge is cancelled, and in secure mode the page is also opened in the browser. The last row
// uses the real CertificatesService with a client-certificate challenge and expects a plain
// cancel.
TEST_F(BaseWebViewInteractorTest, ChallengesAreAnsweredByTheCertificateCheckAndFailuresInSecureModeGoToTheBrowser) {
  const auto page = url("https://partner.example/sso");
  const struct {
    const char* name;
    bool isSecure;
    std::shared_ptr<CertificatesServiceProtocol> certificates;
    platform::URLAuthenticationChallenge challenge;
    std::vector<std::string> expected;
  } rows[] = {
      {"pinned, secure",
       true,
       std::make_shared<ScriptedCertificates>(),
       challengeFor("pinned.example"),
       {"use credential"}},
      {"pinned, not secure",
       false,
       std::make_shared<ScriptedCertificates>(),
       challengeFor("pinned.example"),
       {"use credential"}},
      {"failed, not secure",
       false,
       std::make_shared<ScriptedCertificates>(),
       challengeFor("other.example"),
       {"cancel"}},
      {"failed, secure",
       true,
       std::make_shared<ScriptedCertificates>(),
       challengeFor("other.example"),
       {"cancel", "browser https://partner.example/sso"}},
      {"client certificate, real check, not secure",
       false,
       std::make_shared<CertificatesService>(),
       challengeFor("partner.example", platform::NSURLAuthenticationMethodClientCertificate),
       {"cancel"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    const auto interactor = makeInteractor(row.isSecure, row.certificates);
    interactor->handleAuthChallenge(page, row.challenge, challengeRecorder());
    // Waits for the row's expected count; the extra runReady gives any further main-queue work the
    // chance to land and break the equality.
    settle(row.expected.size());
    clock.runReady();
    EXPECT_EQ(log.events(), row.expected);
  }
}

// Three failing challenges for one page and one with no page URL give four cancels but a single
// browser opening. After didCommitNavigation, a new failure opens the browser again.
TEST_F(BaseWebViewInteractorTest, RepeatedCertificateFailuresOfOnePageOpenTheBrowserOnceUntilAPageCommits) {
  testing::DiagnosticCapture diagnostics;
  const auto interactor = makeInteractor(true);
  const auto page = url("https://partner.example/sso");
  for (int connection = 0; connection < 3; ++connection) {
    interactor->handleAuthChallenge(page, challengeFor("partner.example"), challengeRecorder());
  }
  // Carries no page URL; it is still cancelled and logs a denial, but the browser count stays at
  // one.
  interactor->handleAuthChallenge(std::nullopt, challengeFor("partner.example"), challengeRecorder());
  const auto denials = [&] {
    const auto texts = diagnostics.texts();
    return std::count(texts.begin(), texts.end(), "🆔🌐🔑 Open with WebView denied partner.example");
  };
  // One denial diagnostic per failed challenge, so waiting for four means every challenge has been
  // handled.
  clock.pumpUntil([&] { return denials() == 4; });

  const auto events = log.events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "cancel"), 4);
  EXPECT_EQ(std::count(events.begin(), events.end(), "browser https://partner.example/sso"), 1);

  const auto webView =
      platform::make<platform::WKWebView>(platform::CGRect::zero(), platform::make<platform::WKWebViewConfiguration>());
  // Committing a navigation lets the next failure of the page open the browser again.
  interactor->didCommitNavigation(*webView);
  interactor->handleAuthChallenge(page, challengeFor("partner.example"), challengeRecorder());
  clock.pumpUntil([&] { return denials() == 5; });
  EXPECT_EQ(log.events().back(), "browser https://partner.example/sso");
}

// A snapshot taken earlier keeps its host list while the store is replaced, and every decision
// sees one whole configuration.
TEST_F(BaseWebViewInteractorTest, ADecisionReadsTheConfigurationInForceWhenTheNavigationWasAsked) {
  RemoteConfig listed = StaticStorage::defaultRemoteConfig();
  listed.hostsWhiteList = std::vector<std::string>{"id.example"};
  StaticStorageService store;
  store.setRemoteConfig(listed);
  const std::shared_ptr<const RemoteConfig> snapshot = store.remoteConfigSnapshot();

  // Replacing the configuration while worker threads decide leaves each
  // decision a whole configuration, old or new.
  const auto interactor = makeInteractor(true);
  // Navigation 0 is asked under the listed config and allowed, then the default is installed, so
  // navigation 1 is cancelled, and the listed config returns before navigation 2. Every even
  // navigation is allowed, which gives the 25 of 50 checked below.
  for (int navigation = 0; navigation < 50; ++navigation) {
    interactor->decidePolicy(url("https://id.example/authorize"), policyRecorder());
    store.setRemoteConfig(navigation % 2 == 0 ? StaticStorage::defaultRemoteConfig() : listed);
  }
  clock.pumpUntil([&] {
    const auto events = log.events();
    return std::count(events.begin(), events.end(), "allow") + std::count(events.begin(), events.end(), "cancel") == 50;
  });
  clock.runReady();

  EXPECT_EQ(snapshot->hostsWhiteList, std::vector<std::string>{"id.example"});
  const auto events = log.events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "allow"), 25);
}

}  // namespace
}  // namespace morvik
