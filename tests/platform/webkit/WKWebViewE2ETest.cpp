/*
 * Loads pages in a web view with a non-persistent store against a loopback HTTPS server that
 * serves three hosts, one of them with an untrusted leaf certificate. The tests compare the
 * navigation delegate's log of policy, start, challenge, redirect, commit, finish and fail entries
 * with the expected order. Each entry ends with "@" and the URL the web view held at that call, or
 * "(no url)" before anything has committed. Estimated progress values are recorded through an
 * observation kept as a field. Tests set answers or a fallback handler on the server, pump the
 * clock until a log entry or condition appears, then inspect the server's recorded requests by
 * path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/urlsession/URLError.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/webkit/WKWebView.h"
#include "tests/platform/webkit/RecordingNavigationDelegate.h"
#include "tests/support/LoopbackNetwork.h"
#include "tests/support/MainLoopTest.h"

// The web view's navigations against a loopback HTTPS server: policies on
// every step, redirects offered one by one, challenges, progress, history.
namespace platform {
namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::LoopbackNetwork;
using morvik::testing::RecordedRequest;
using webkittest::Log;
using webkittest::RecordingNavigationDelegate;
using webkittest::shippedAnchorCheck;

constexpr const char* kHost = "id.stand.test";
constexpr const char* kUntrustedHost = "untrusted.stand.test";
// Served by the loopback network like the others, used as a second origin for a cross-host
// redirect.
constexpr const char* kOtherHost = "cabinet.stand.test";

std::string page(const std::string& path, const std::string& host = kHost) { return LoopbackNetwork::url(host, path); }
URL url(const std::string& text) { return *URL::fromString(text); }

FixtureAnswer html(const std::string& title) {
  return FixtureAnswer::text(200, "<html><head><title>" + title + "</title></head><body></body></html>", "text/html");
}

class WKWebViewE2ETest : public morvik::testing::MainLoopTest {
protected:
  WKWebViewE2ETest() {
    // Only this host presents a leaf outside the shipped root, so its challenge is the one the
    // delegate refuses.
    network.server().addIdentity(kUntrustedHost, network.pki().untrustedLeaf());
    delegate->challenge = shippedAnchorCheck(network.pki().shippedRoot().certificateDer());
    webView->setNavigationDelegate(delegate);
    // Each change's new value is appended, so progress holds every estimate in order, e.g. 0.1,
    // 0.9, 1.0 for a full load.
    progressObservation = webView->observeEstimatedProgress(
        NSKeyValueObservingOptions::newValue,
        [this](const NSKeyValueObservedChange<double>& change) { progress.push_back(*change.newValue); });
  }

  // Runs the loop until the delegate has heard `count` more calls.
  void waitForCalls(std::size_t count) {
    // The target is fixed before pumping, so the count is relative to the calls already logged.
    const std::size_t target = delegate->log.size() + count;
    clock.pumpUntil([&] { return delegate->log.size() >= target; });
    clock.runReady();
  }
  void waitFor(const std::string& entry) {
    clock.pumpUntil([&] { return !delegate->log.empty() && delegate->log.back() == entry; });
    clock.runReady();
  }
  // Collects copies of matching requests across every host, in the server's recorded order.
  std::vector<RecordedRequest> requestsTo(const std::string& path) {
    std::vector<RecordedRequest> found;
    for (const auto& request : network.server().requests()) {
      if (request.path() == path) {
        found.push_back(request);
      }
    }
    return found;
  }

  LoopbackNetwork network{{kHost, kUntrustedHost, kOtherHost}};
  // Cookies of this test's own, from a store of its own.
  std::shared_ptr<WKWebView> webView = make<WKWebView>(CGRect{0, 0, 390, 700}, [] {
    auto configuration = make<WKWebViewConfiguration>();
    configuration->setWebsiteDataStore(WKWebsiteDataStore::nonPersistent());
    return configuration;
  }());
  std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>();
  std::vector<double> progress;
  std::shared_ptr<NSKeyValueObservation> progressObservation;
};

TEST_F(WKWebViewE2ETest, AFirstLoadIsAskedOnceThenStartsPassesTheChallengeCommitsAndFinishes) {
  network.server().answer("/start", html("Sign in"));

  webView->load(URLRequest(url(page("/start"))));
  waitFor("finish @ " + page("/start"));

  // The policy is asked before the load starts, and at that point nothing is committed, hence "(no
  // url)".
  EXPECT_EQ(delegate->log, (Log{"policy other " + page("/start") + " @ (no url)", "start @ " + page("/start"),
                                "challenge id.stand.test @ " + page("/start"), "commit @ " + page("/start"),
                                "finish @ " + page("/start")}));
  // Started, the page's bytes in (their count was announced), finished.
  EXPECT_EQ(progress, (std::vector<double>{0.1, 0.9, 1.0}));
  EXPECT_EQ(webView->url(), url(page("/start")));
  EXPECT_EQ(webView->title(), "Sign in");
  EXPECT_FALSE(webView->isLoading());
  // The stored bytes are exactly the body html("Sign in") produced.
  EXPECT_EQ(webView->pageData(), Data::fromString("<html><head><title>Sign in</title></head><body></body></html>"));
  EXPECT_FALSE(webView->canGoBack());
}

TEST_F(WKWebViewE2ETest, ARedirectChainKeepsItsCookiesAndOffersTheCustomSchemeCallbackToThePolicy) {
  struct Case {
    WKNavigationActionPolicy callbackPolicy;
    Log end;
  };
  const std::string callback = "partner-app://cb?code=42";
  // Cancelling the callback ends the log at its policy entry. Allowing it makes the load of the
  // custom scheme fail with an unsupported-URL error, reported at the still-shown /start.
  const std::vector<Case> cases{
      {WKNavigationActionPolicy::cancel, {}},
      {WKNavigationActionPolicy::allow, {"fail " + std::to_string(NSURLErrorUnsupportedURL) + " @ " + page("/start")}},
  };
  network.server().answer("/start", html("Sign in"));
  // Only POST /login with body login=demo redirects to /consent with a cookie, and /consent
  // redirects on to the callback only when that cookie comes back. Any other request gets 400, so
  // reaching the callback proves the cookie travelled.
  network.server().setFallbackHandler([&](const RecordedRequest& request) {
    if (request.path() == "/login" && request.method == "POST" && request.body == "login=demo") {
      auto answer = FixtureAnswer::redirect(302, "/consent");
      answer.headers.emplace_back("Set-Cookie", "interaction=abc; Path=/; HttpOnly");
      return answer;
    }
    if (request.path() == "/consent" && request.header("Cookie") == "interaction=abc") {
      return FixtureAnswer::redirect(302, callback);
    }
    return FixtureAnswer::text(400, "unexpected");
  });
  // Accumulates across cases, because the server's request list is never cleared.
  std::size_t consentRequests = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.callbackPolicy == WKNavigationActionPolicy::allow ? "allowed" : "cancelled");
    webView->load(URLRequest(url(page("/start"))));
    waitFor("finish @ " + page("/start"));
    // Clearing here leaves only the form navigation in the log and progress checked below.
    delegate->log.clear();
    progress.clear();
    // Set after the plain load, so only the form navigation's policy answers come from the global
    // queue.
    delegate->answersFromGlobalQueue = true;
    delegate->policy = [&](const WKNavigationAction& action) {
      return action.request().url().scheme() == "partner-app" ? test.callbackPolicy : WKNavigationActionPolicy::allow;
    };

    webView->simulateFormSubmit(url(page("/login")), "POST", Data::fromString("login=demo"));
    // Waits until the callback URL has been offered and loading has stopped, which covers both the
    // cancelled and the failed ends.
    clock.pumpUntil([&] {
      return delegate->actions.back()->request().url().absoluteString() == callback && !webView->isLoading();
    });
    clock.runReady();

    Log expected{"policy form " + page("/login") + " @ " + page("/start"), "start @ " + page("/login"),
                 "policy other " + page("/consent") + " @ " + page("/login"), "redirect @ " + page("/consent"),
                 "policy other " + callback + " @ " + page("/consent")};
    // Appends the case's ending: nothing for cancel, or the failure entry for allow.
    expected.insert(expected.end(), test.end.begin(), test.end.end());
    EXPECT_EQ(delegate->log, expected);
    const auto& redirect = *delegate->actions.back();
    EXPECT_EQ(redirect.navigationType(), WKNavigationType::other);
    EXPECT_EQ(redirect.request().url(), url(callback)) << "the callback as a URL of its own";
    ASSERT_NE(redirect.targetFrame(), nullptr);
    EXPECT_EQ(requestsTo("/consent").size(), ++consentRequests) << "the cookie of the first hop went with the second";
    // The navigation is over; the page shown stays.
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->url(), url(page("/start")));
    EXPECT_EQ(progress.back(), 1.0);

    // Restores main-queue, allow-all answers so the next case's plain load of /start logs as
    // before.
    delegate->log.clear();
    delegate->answersFromGlobalQueue = false;
    delegate->policy = [](const WKNavigationAction&) { return WKNavigationActionPolicy::allow; };
  }
}

TEST_F(WKWebViewE2ETest, RedirectsTheSessionWouldNotFollowStillReachThePolicyAsAPageFollowsThem) {
  struct Case {
    std::string method;
    int status;
    std::string target;
    WKNavigationActionPolicy policy;
  };
  // A 302 to a plain-http URL, a 307 to a custom scheme and a 308 to another host. The first two
  // are cancelled at the policy; the third is allowed.
  const std::vector<Case> cases{
      {"GET", 302, "http://id.stand.test/plain", WKNavigationActionPolicy::cancel},
      {"POST", 307, "partner-app://cb?code=7", WKNavigationActionPolicy::cancel},
      // Allowed, the form goes on to the other origin, its body with it.
      {"POST", 308, page("/next", kOtherHost), WKNavigationActionPolicy::allow},
  };
  network.server().answer("/next", html("Next"));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.method + " " + std::to_string(test.status) + " " + test.target);
    // Re-answering /hop per case replaces the previous case's redirect.
    network.server().answer("/hop", FixtureAnswer::redirect(test.status, test.target));
    delegate->log.clear();
    delegate->policy = [&](const WKNavigationAction& action) {
      return action.request().url().absoluteString() == test.target ? test.policy : WKNavigationActionPolicy::allow;
    };

    if (test.method == "POST") {
      webView->simulateFormSubmit(url(page("/hop")), "POST", Data::fromString("code=7"));
    } else {
      webView->load(URLRequest(url(page("/hop"))));
    }
    clock.pumpUntil([&] {
      return !delegate->actions.empty() && delegate->actions.back()->request().url().absoluteString() == test.target &&
             !webView->isLoading();
    });
    clock.runReady();

    const auto& redirect = *delegate->actions.back();
    EXPECT_EQ(redirect.navigationType(), WKNavigationType::other);
    EXPECT_EQ(redirect.request().url(), url(test.target)) << "a URL of its own, not one relative to the page";
    EXPECT_EQ(redirect.request().httpMethod(), test.method);
    // The redirect answer itself never commits as a page.
    EXPECT_EQ(std::count(delegate->log.begin(), delegate->log.end(), "commit @ " + page("/hop")), 0)
        << "the redirect answer is no page";
  }
  // Only the allowed 308 case reaches /next, once, on the other host, with the POST method and its
  // code=7 body kept.
  const auto forwarded = requestsTo("/next");
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0].serverName, kOtherHost);
  EXPECT_EQ(forwarded[0].method, "POST");
  EXPECT_EQ(forwarded[0].body, "code=7");
  EXPECT_EQ(webView->url(), url(page("/next", kOtherHost)));
}

TEST_F(WKWebViewE2ETest, ARedirectLoopIsGivenUpAfterTwentyRedirects) {
  // The redirect points back at itself, so the chain only ends when the redirect limit is reached.
  network.server().answer("/loop", FixtureAnswer::redirect(302, "/loop"));

  webView->load(URLRequest(url(page("/loop"))));
  // Nothing commits along the chain, so the failure is reported at "(no url)".
  waitFor("fail " + std::to_string(NSURLErrorHTTPTooManyRedirects) + " @ (no url)");

  // The first request and twenty redirects, each offered to the policy.
  EXPECT_EQ(requestsTo("/loop").size(), 21u);
  // One policy call for the first request and one for each of the twenty redirects: 1 + 20 = 21.
  EXPECT_EQ(delegate->actions.size(), 21u);
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WKWebViewE2ETest, AChainOfAnUnknownAuthorityIsCancelledAndTheNavigationFailsWithCancelled) {
  network.server().answer("/start", html("Sign in"));

  webView->load(URLRequest(url(page("/start", kUntrustedHost))));
  waitFor("fail " + std::to_string(NSURLErrorCancelled) + " @ (no url)");

  // The challenge came while the provisional URL was the web view's.
  EXPECT_EQ(delegate->log,
            (Log{"policy other " + page("/start", kUntrustedHost) + " @ (no url)",
                 "start @ " + page("/start", kUntrustedHost),
                 "challenge untrusted.stand.test @ " + page("/start", kUntrustedHost), "fail -999 @ (no url)"}));
  // The refused handshake stops the load before any HTTP request reaches the server.
  EXPECT_TRUE(network.server().requests().empty());
  // No bytes arrived, so progress jumps from 0.1 straight to 1.0 without 0.9.
  EXPECT_EQ(progress, (std::vector<double>{0.1, 1.0}));
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WKWebViewE2ETest, BackAndForwardMoveThroughTheCommittedPagesAndAnErrorStatusCommitsToo) {
  network.server().answer("/a", html("A"));
  // A 404 with a body still commits and finishes, and its title becomes the page's title.
  network.server().answer("/b", FixtureAnswer::text(404, "<title>Missing</title>", "text/html"));
  webView->load(URLRequest(url(page("/a"))));
  waitFor("finish @ " + page("/a"));
  webView->simulateLinkClick(url(page("/b")));
  waitFor("finish @ " + page("/b"));
  ASSERT_TRUE(webView->canGoBack());
  EXPECT_FALSE(webView->canGoForward());
  EXPECT_EQ(webView->title(), "Missing");
  // The link was clicked from /a, so its source frame carries /a's request.
  ASSERT_NE(delegate->actions.back()->sourceFrame(), nullptr);
  EXPECT_EQ(delegate->actions.back()->sourceFrame()->request().url(), url(page("/a")));
  // Cleared so the back navigation's policy is the log's first entry.
  delegate->log.clear();

  webView->goBack();
  waitFor("finish @ " + page("/a"));
  // Going back is a backForward action, asked while /b is still shown.
  EXPECT_EQ(delegate->log.front(), "policy backForward " + page("/a") + " @ " + page("/b"));
  EXPECT_FALSE(webView->canGoBack());
  ASSERT_TRUE(webView->canGoForward());
  EXPECT_EQ(webView->backForwardList()->forwardItem()->url(), url(page("/b")));
  EXPECT_EQ(webView->backForwardList()->forwardItem()->title(), "Missing");

  webView->goForward();
  waitFor("finish @ " + page("/b"));
  EXPECT_TRUE(webView->canGoBack());
  EXPECT_FALSE(webView->canGoForward());
  EXPECT_EQ(webView->backForwardList()->backList().size(), 1u);
  // With no forward item, goForward returns null.
  EXPECT_EQ(webView->goForward(), nullptr) << "nothing ahead";
}

TEST_F(WKWebViewE2ETest, ANewProvisionalNavigationFailsTheOneItReplaces) {
  auto slow = html("Slow");
  // Holding /slow's headers for 3000 ms keeps it provisional while /a is loaded.
  slow.delayBeforeHeaders = std::chrono::milliseconds(3000);
  network.server().answer("/slow", slow);
  network.server().answer("/a", html("A"));
  webView->load(URLRequest(url(page("/slow"))));
  // Its handshake's challenge comes while the page waits for its headers;
  // waiting for it keeps a slow machine from putting it in another place.
  waitFor("challenge id.stand.test @ " + page("/slow"));

  webView->load(URLRequest(url(page("/a"))));
  waitFor("finish @ " + page("/a"));

  // /a's policy is asked while /slow is the provisional URL. /slow then fails as cancelled before
  // /a starts.
  EXPECT_EQ(delegate->log,
            (Log{"policy other " + page("/slow") + " @ (no url)", "start @ " + page("/slow"),
                 "challenge id.stand.test @ " + page("/slow"), "policy other " + page("/a") + " @ " + page("/slow"),
                 "fail -999 @ (no url)", "start @ " + page("/a"), "challenge id.stand.test @ " + page("/a"),
                 "commit @ " + page("/a"), "finish @ " + page("/a")}));
  // /slow never committed, so it leaves no history entry.
  EXPECT_EQ(webView->backForwardList()->backList().size(), 0u);
}

TEST_F(WKWebViewE2ETest, WebViewsOfOneDataStoreShareTheirCookiesAndOtherStoresDoNot) {
  auto setting = FixtureAnswer::text(200, "<title>Set</title>", "text/html");
  setting.headers.emplace_back("Set-Cookie", "visitor=1; Path=/");
  network.server().answer("/set", setting);
  network.server().answer("/read", html("Read"));
  // Every web view made here reports to the one shared delegate, so its log spans all three views.
  const auto makeWebView = [&](const std::shared_ptr<WKWebsiteDataStore>& store) {
    auto configuration = make<WKWebViewConfiguration>();
    configuration->setWebsiteDataStore(store);
    auto made = make<WKWebView>(CGRect{0, 0, 390, 700}, configuration);
    made->setNavigationDelegate(delegate);
    return made;
  };
  const auto store = WKWebsiteDataStore::nonPersistent();
  // Replaces the fixture's web view so that /set runs in the store the second view shares.
  webView = makeWebView(store);
  webView->load(URLRequest(url(page("/set"))));
  waitFor("finish @ " + page("/set"));

  const auto sameStore = makeWebView(store);
  sameStore->load(URLRequest(url(page("/read"))));
  waitFor("finish @ " + page("/read"));
  const auto otherStore = makeWebView(WKWebsiteDataStore::nonPersistent());
  // Clearing here matters: the log already ends with "finish @ /read" from the second view, so
  // without it the next wait would return at once.
  delegate->log.clear();
  otherStore->load(URLRequest(url(page("/read"))));
  waitFor("finish @ " + page("/read"));

  const auto reads = requestsTo("/read");
  // The first read comes from the same store and carries visitor=1; the second comes from a fresh
  // store and has no Cookie header.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].header("Cookie"), "visitor=1");
  EXPECT_EQ(reads[1].header("Cookie"), std::nullopt);
}

}  // namespace
}  // namespace platform
