/*
 * Runs the web view's navigations through a recording delegate on a test main loop and checks what
 * each one asks and what it leaves behind, with nothing fetched. The fixture makes a 390 by 700
 * web view and sets a RecordingNavigationDelegate on it. A test loads or simulates a tap, calls
 * clock.runReady() to run the queued turn, then reads the delegate's log and actions. The local
 * delegates replace it to record new-window requests, to hold decision handlers for later calls,
 * or to drop them uncalled. The last test checks htmlTitle on its own against a table of markup.
 */
#include "platform/webkit/WKWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/urlsession/URLError.h"
#include "platform/webkit/HTMLTitle.h"
#include "tests/platform/webkit/RecordingNavigationDelegate.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"

// The web view's navigations that never reach a server: policies, new
// windows, schemes it cannot load, and the rules of its handlers.
namespace platform {
namespace {

using webkittest::Log;
using webkittest::RecordingNavigationDelegate;

// Dereferences the optional from URL::fromString without a check, so it is only for addresses the
// tests know will parse.
URL url(const std::string& text) { return *URL::fromString(text); }

// Records the address of each new-window request and returns nullptr, so the web view gets no new
// view and loads nothing.
class WindowMaker : public WKUIDelegate {
public:
  std::shared_ptr<WKWebView> createWebViewWith(WKWebView&, const std::shared_ptr<WKWebViewConfiguration>&,
                                               const std::shared_ptr<WKNavigationAction>& action,
                                               const WKWindowFeatures&) override {
    asked.push_back(action->request().url().absoluteString());
    return nullptr;
  }
  std::vector<std::string> asked;
};

// Keeps every decision handler it is given, unanswered.
class HoldingDelegate : public WKNavigationDelegate {
public:
  void decidePolicyForNavigationAction(WKWebView&, const std::shared_ptr<WKNavigationAction>&,
                                       WKNavigationActionDecisionHandler decisionHandler) override {
    // Moving the handler out keeps it alive after this call returns, so the test can call it
    // later, and more than once.
    held.push_back(std::move(decisionHandler));
  }
  std::vector<WKNavigationActionDecisionHandler> held;
};

// Lets the decision handler go without calling it.
class DroppingDelegate : public WKNavigationDelegate {
public:
  // The unnamed handler parameter is destroyed as this method returns, never called.
  void decidePolicyForNavigationAction(WKWebView&, const std::shared_ptr<WKNavigationAction>&,
                                       WKNavigationActionDecisionHandler) override {}
};

class WKWebViewTest : public morvik::testing::MainLoopTest {
protected:
  // Set in the constructor so each test starts with the recorder; a test that needs another
  // delegate replaces it.
  WKWebViewTest() { webView->setNavigationDelegate(delegate); }

  std::shared_ptr<WKWebView> webView = make<WKWebView>(CGRect{0, 0, 390, 700}, make<WKWebViewConfiguration>());
  std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>();
};

TEST_F(WKWebViewTest, ThePolicyIsAskedOnALaterTurnAndACancelEndsTheNavigationWithoutAWord) {
  delegate->policy = [](const WKNavigationAction&) { return WKNavigationActionPolicy::cancel; };

  const auto navigation = webView->load(URLRequest(url("https://id.stand.test/start")));
  ASSERT_NE(navigation, nullptr);
  // load hands back its navigation at once; the policy question waits for the next turn of the
  // main loop.
  EXPECT_TRUE(delegate->log.empty());
  clock.runReady();

  EXPECT_EQ(delegate->log, (Log{"policy other https://id.stand.test/start @ (no url)"}));
  const auto& action = *delegate->actions.at(0);
  ASSERT_NE(action.targetFrame(), nullptr);
  EXPECT_TRUE(action.targetFrame()->isMainFrame());
  // A load started from code targets the main frame and comes from no frame.
  EXPECT_EQ(action.sourceFrame(), nullptr);
  // A cancel leaves the view as it was: no fail entry in the log, not loading, no address,
  // progress still zero.
  EXPECT_FALSE(webView->isLoading());
  EXPECT_EQ(webView->url(), std::nullopt);
  EXPECT_EQ(webView->estimatedProgress(), 0);
}

TEST_F(WKWebViewTest, AnAllowedSchemeOtherThanHttpFailsAsUnsupported) {
  webView->load(URLRequest(url("partner-app://cb?code=1")));
  clock.runReady();

  // After the policy question, the view fails the load with the unsupported-URL error, because the
  // scheme is not one it loads.
  EXPECT_EQ(delegate->log, (Log{"policy other partner-app://cb?code=1 @ (no url)",
                                "fail " + std::to_string(NSURLErrorUnsupportedURL) + " @ (no url)"}));
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WKWebViewTest, ALinkForANewWindowAsksThePolicyThenTheUIDelegateAndOpensNothing) {
  auto windows = std::make_shared<WindowMaker>();
  webView->setUIDelegate(windows);

  // The second argument asks for the link to open in a new window.
  webView->simulateLinkClick(url("https://id.stand.test/terms"), true);
  clock.runReady();

  EXPECT_EQ(delegate->log, (Log{"policy link https://id.stand.test/terms (new window) @ (no url)"}));
  // An action meant for a new window has no target frame; the UI delegate is then asked, with the
  // same address.
  EXPECT_EQ(delegate->actions.at(0)->targetFrame(), nullptr);
  EXPECT_EQ(windows->asked, (std::vector<std::string>{"https://id.stand.test/terms"}));
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WKWebViewTest, ADecisionHandlerCalledTwiceRaises) {
  auto holding = std::make_shared<HoldingDelegate>();
  webView->setNavigationDelegate(holding);
  webView->load(URLRequest(url("https://id.stand.test/start")));
  clock.runReady();
  ASSERT_EQ(holding->held.size(), 1u);

  holding->held[0](WKNavigationActionPolicy::cancel);
  // While the trap lives, the raise arrives as an NSExceptionRaised that the catch below reads,
  // rather than ending the process.
  morvik::testing::FatalErrorTrap trap;
  try {
    holding->held[0](WKNavigationActionPolicy::cancel);
    ADD_FAILURE() << "no exception";
  } catch (const morvik::testing::NSExceptionRaised& raised) {
    EXPECT_EQ(raised.exception.name, NSInternalInconsistencyException);
    EXPECT_NE(raised.exception.reason.find("decidePolicyForNavigationAction"), std::string::npos);
    EXPECT_NE(raised.exception.reason.find("was called more than once"), std::string::npos);
  }
}

TEST_F(WKWebViewTest, ADecisionHandlerReleasedUncalledStopsTheProcess) {
  // The threadsafe style runs the statement in a fresh run of the test binary, so the child does
  // not start as a fork of a process with threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        auto dropping = std::make_shared<DroppingDelegate>();
        webView->setNavigationDelegate(dropping);
        webView->load(URLRequest(url("https://id.stand.test/start")));
        clock.runReady();
      },
      "NSInternalInconsistencyException.*decidePolicyForNavigationAction.*was not called");
}

// Tag names match in any case and may carry attributes. Inner whitespace, newlines included,
// collapses to one space, and both ends are trimmed. A longer tag name such as titles does not
// match. An empty title gives an empty string, while a missing or unterminated one gives no title.
TEST(HTMLTitleTest, TheFirstTitleElementsTextWithItsSpacesCollapsed) {
  struct Case {
    std::string html;
    std::optional<std::string> title;
  };
  const std::vector<Case> cases{
      {"<html><head><title>Sign in</title></head></html>", "Sign in"},
      {"<TITLE lang=\"en\">\n  Morvik   ID\n</Title>", "Morvik ID"},
      {"<titles>no</titles><title>yes</title>", "yes"},
      {"<title></title>", ""},
      {"<p>no title</p>", std::nullopt},
      {"<title>unterminated", std::nullopt},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(htmlTitle(test.html), test.title) << test.html;
  }
}

}  // namespace
}  // namespace platform
