/*
 * Unit tests for SFSafariViewController with URL sessions limited to loopback, so showing a
 * browser starts a load that no host answers. This keeps the tests on construction, presentation
 * and dismissal. FinishNotes records each finished browser's URL, with a suffix when the browser
 * is still presented at that moment, so a suffix in the result means the delegate heard before
 * dismissal ended. Each test advances the clock 1 s after show and after simulateDone so that
 * transitions complete.
 */
#include "platform/safariservices/SFSafariViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"

// The in-app browser: made only for web pages, shown by `present` or
// `show`, keeping what it was given, closed by the user's Done.
namespace platform {
namespace {

URL url(const std::string& text) { return *URL::fromString(text); }

class FinishNotes : public SFSafariViewControllerDelegate {
public:
  void safariViewControllerDidFinish(SFSafariViewController& browser) override {
    finished.push_back(browser.url().absoluteString() + (browser.presentingViewController() ? " (still shown)" : ""));
  }
  std::vector<std::string> finished;
};

class SFSafariViewControllerTest : public morvik::testing::MainLoopTest {
protected:
  SFSafariViewControllerTest() {
    // A shown browser loads its page: here no host answers.
    URLSessionTestHooks::setLoopbackOnly(true);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }

  std::shared_ptr<UIWindow> window = make<UIWindow>();
  std::shared_ptr<UIViewController> root = make<UIViewController>();
  std::shared_ptr<FinishNotes> notes = std::make_shared<FinishNotes>();
};

TEST_F(SFSafariViewControllerTest, OnlyWebPagesMayBeOpened) {
  // Both https and an upper-case HTTP scheme are accepted, and url() returns the URL as given.
  for (const char* page : {"https://id.stand.test/terms", "HTTP://id.stand.test/"}) {
    EXPECT_EQ(make<SFSafariViewController>(url(page))->url(), url(page));
  }
  // While the trap lives, a raised NSException surfaces as NSExceptionRaised, which the loop
  // catches to check the exception's name.
  morvik::testing::FatalErrorTrap trap;
  // An app scheme, mailto and file URLs must each raise NSInvalidArgumentException; returning
  // normally fails the test.
  for (const char* other : {"partner-app://cb?code=1", "mailto:someone@stand.test", "file:///tmp/page.html"}) {
    try {
      make<SFSafariViewController>(url(other));
      ADD_FAILURE() << other << " was accepted";
    } catch (const morvik::testing::NSExceptionRaised& raised) {
      EXPECT_EQ(raised.exception.name, NSInvalidArgumentException) << other;
    }
  }
}

TEST_F(SFSafariViewControllerTest, PresentedItKeepsItsPageTintsAndPresenterAndDoneDismissesItThenTellsTheDelegate) {
  const auto browser = make<SFSafariViewController>(url("https://id.stand.test/terms"));
  browser->setPreferredBarTintColor(UIColor::systemBlue());
  browser->setPreferredControlTintColor(UIColor::white());
  browser->setDelegate(notes);

  // Outside a navigation stack, show presents the browser, so root becomes its presenting
  // controller.
  root->show(browser, nullptr);
  clock.advance(1);
  EXPECT_EQ(browser->presentingViewController(), root);
  EXPECT_EQ(browser->preferredBarTintColor(), UIColor::systemBlue());
  EXPECT_EQ(browser->preferredControlTintColor(), UIColor::white());

  browser->simulateDone();
  clock.advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // No "(still shown)" suffix: the delegate is told only after the browser is no longer presented.
  EXPECT_EQ(notes->finished, (std::vector<std::string>{"https://id.stand.test/terms"}));
}

TEST_F(SFSafariViewControllerTest, ShownFromANavigationStackItIsPushedAndDoneTakesItOff) {
  const auto first = make<UIViewController>();
  const auto navigation = make<UINavigationController>(first);
  window->setRootViewController(navigation);
  const auto browser = make<SFSafariViewController>(url("https://id.stand.test/terms"));
  browser->setDelegate(notes);

  // From a controller inside a UINavigationController, show pushes the browser instead, and Done
  // pops it back to first.
  first->show(browser, nullptr);
  clock.advance(1);
  EXPECT_EQ(browser->navigationController(), navigation);
  EXPECT_EQ(navigation->topViewController(), browser);

  browser->simulateDone();
  clock.advance(1);
  EXPECT_EQ(navigation->topViewController(), first);
  EXPECT_EQ(notes->finished, (std::vector<std::string>{"https://id.stand.test/terms"}));
}

}  // namespace
}  // namespace platform
