/*
 * Drives WebScenes on a foreground window whose root is the fixture's view controller. It shows
 * pages in a new panel, in an existing panel, modally and in the browser, and checks where each
 * controller ends up and who hears the close. Settle advances the test clock by two seconds, so
 * animations and deferred presentations finish before the checks. Pages start loading but never go
 * far, because their hosts are not on the test network.
 */
#include "login-ui/screens/WebScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/network/session/CertificatesService.h"
#include "core/settings/StaticStorageService.h"
#include "login-ui/screens/MVKSafariViewControllerDelegate.h"
#include "login-ui/screens/web/AuthWebView.h"
#include "login-ui/screens/web/BaseWebView.h"
#include "login-ui/screens/web/BaseWebViewController.h"
#include "panel/state/SheetPanelState.h"
#include "panel/views/SurfaceView.h"
#include "platform/safariservices/SFSafariViewController.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/UIButton.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/SdkTest.h"

// The login interface's scenes on a window; the pages are never loaded far
// (their hosts are not on the test's network).
namespace morvik {
namespace {

// Counts closes, so a test can tell whether the caller's delegate or the opener heard the page's
// close.
class ClosingDelegate final : public BaseWebViewControllerDelegate {
public:
  void webViewControllerDidClose() override { ++closes; }
  int closes = 0;
};

// Gets the browser WebScenes creates through the delegate setter and keeps a reference to it.
class BrowserKeepingController final : public platform::UIViewController, public MVKSafariViewControllerDelegate {
public:
  void setSafariViewController(std::shared_ptr<platform::SFSafariViewController> browser) override {
    safariViewController = std::move(browser);
  }
  std::shared_ptr<platform::SFSafariViewController> safariViewController;
};

platform::URL url(const std::string& text) { return *platform::URL::fromString(text); }

class WebScenesTest : public testing::SdkTest {
protected:
  void settle() { clock.advance(2.0); }

  // The page's controller inside the navigation controller a panel shows.
  static std::shared_ptr<BaseWebViewController> pageIn(const SheetPanelController& panel) {
    const auto navigation = std::dynamic_pointer_cast<platform::UINavigationController>(panel.contentViewController());
    return navigation ? std::dynamic_pointer_cast<BaseWebViewController>(navigation->topViewController()) : nullptr;
  }

  // As the partner's single sign-on shows its panel: on the key window, outside the root's controllers.
  std::shared_ptr<SheetPanelController> showPanelOnWindow() {
    // Added straight to the window's view, not as a child of root, so the root presents nothing
    // and has no child controllers.
    const auto panel = platform::make<SheetPanelController>();
    panel->view()->setFrame(window->bounds());
    window->addSubview(panel->view());
    panel->show(false);
    settle();
    return panel;
  }

  std::shared_ptr<platform::UIViewController> root = platform::make<platform::UIViewController>();
  testing::ApplicationDriver application;
  std::shared_ptr<platform::UIWindow> window =
      application.connectScene(platform::UISceneActivationState::foregroundActive, root);
  std::shared_ptr<WebScenes> scenes =
      platform::make<WebScenes>(std::make_shared<AppMethodsWrapper>(), std::make_shared<StaticStorageService>(),
                                std::make_shared<CertificatesService>());
  std::shared_ptr<ClosingDelegate> callerDelegate = std::make_shared<ClosingDelegate>();
};

// A new panel is a child of root, shown full with its grabber hidden, and it tracks the web view's
// scroll view. Its close button removes the panel and clears sheetPanelVC, without telling the
// caller's delegate.
TEST_F(WebScenesTest, ANewPanelShowsThePageAndItsCloseButtonRemovesThePanel) {
  scenes->showScene(url("https://partner.example/page"), root, WebSceneType::newPanel, false,
                    platform::UIColor::black(), callerDelegate);
  const auto panel = scenes->sheetPanelVC();
  ASSERT_NE(panel, nullptr);
  settle();
  EXPECT_EQ(panel->parent(), root);
  EXPECT_EQ(panel->state(), SheetPanelState::Full());
  EXPECT_TRUE(panel->surfaceView()->grabberHandle()->isHidden());
  const auto page = pageIn(*panel);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<BaseWebView>(page->contentView()), nullptr);
  EXPECT_EQ(panel->trackingScrollView(), page->contentView()->webView()->scrollView());

  const auto closeButton =
      std::dynamic_pointer_cast<platform::UIButton>(page->contentView()->closeBarButton()->customView());
  ASSERT_NE(closeButton, nullptr);
  // Sends the control event to the button inside the bar item, the way a tap would reach it.
  closeButton->sendActions(platform::UIControlEvents::touchUpInside());
  settle();
  EXPECT_EQ(scenes->sheetPanelVC(), nullptr);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(panel->view()->superview(), nullptr);
  EXPECT_EQ(callerDelegate->closes, 0) << "the opener is the page's delegate in its own panel";
}

// The page goes into the caller's own panel, so WebScenes keeps no panel of its own, and the
// page's close is passed on to the caller's delegate exactly once.
TEST_F(WebScenesTest, InAnExistingPanelThePagesCloseReachesTheCallersDelegate) {
  const auto panel = platform::make<SheetPanelController>();
  panel->addPanelToParent(root, -1, false);
  settle();
  scenes->showScene(url("https://partner.example/sso"), panel, WebSceneType::existingPanel, false,
                    platform::UIColor::black(), callerDelegate);
  const auto page = pageIn(*panel);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(scenes->sheetPanelVC(), nullptr);

  page->closeButtonTapped();
  settle();
  EXPECT_EQ(callerDelegate->closes, 1);
}

// The modal scene presents a full-screen navigation controller from root whose page uses the
// authorization view and reports to the caller's delegate.
TEST_F(WebScenesTest, TheModalSceneIsAFullScreenNavigationControllerWithTheAuthorizationView) {
  scenes->showScene(url("https://id.example/authorize"), root, WebSceneType::modal, true, platform::UIColor::black(),
                    callerDelegate);
  settle();
  const auto navigation = std::dynamic_pointer_cast<platform::UINavigationController>(root->presentedViewController());
  ASSERT_NE(navigation, nullptr);
  EXPECT_EQ(navigation->modalPresentationStyle(), platform::UIModalPresentationStyle::fullScreen);
  const auto page = std::dynamic_pointer_cast<BaseWebViewController>(navigation->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<AuthWebView>(page->contentView()), nullptr);
  EXPECT_EQ(page->delegate(), callerDelegate);
}

// The navigation bar places the close and back buttons and the two-line
// title by hand; the layout must come to rest with them in a panel and in
// the modal scene alike, not run to the pass limit on every frame.
TEST_F(WebScenesTest, TheLayoutOfAShownPageSettlesInAPanelAndInTheModalScene) {
  // Any log entry in the LayoutConstraints category during the steps below fails the test.
  testing::OSLogCapture logs;
  scenes->showScene(url("https://partner.example/page"), root, WebSceneType::newPanel, false,
                    platform::UIColor::black(), callerDelegate);
  settle();
  const auto inPanel = pageIn(*scenes->sheetPanelVC());
  ASSERT_NE(inPanel, nullptr);
  // The two-line title and the back button each change the bar's layout, so both are set and then
  // settled in each scene.
  inPanel->contentView()->setTitle("Partner", "partner.example");
  inPanel->contentView()->showBackButton();
  settle();

  scenes->showScene(url("https://id.example/authorize"), root, WebSceneType::modal, true, platform::UIColor::black(),
                    callerDelegate);
  settle();
  const auto navigation = std::dynamic_pointer_cast<platform::UINavigationController>(root->presentedViewController());
  ASSERT_NE(navigation, nullptr);
  const auto modal = std::dynamic_pointer_cast<BaseWebViewController>(navigation->topViewController());
  ASSERT_NE(modal, nullptr);
  modal->contentView()->setTitle("Sign in", "id.example");
  modal->contentView()->showBackButton();
  settle();

  for (const auto& entry : logs.entries()) {
    EXPECT_NE(entry.category, "LayoutConstraints") << entry.message;
  }
}

// The browser is presented from the window's root rather than from the panel, and gets the bar
// tint passed in. The panel is hidden but stays in the window.
TEST_F(WebScenesTest, TheBrowserSceneShowsOverTheKeyWindowsRootAndHidesThePanelItCameFrom) {
  const auto panel = showPanelOnWindow();

  scenes->showScene(url("https://partner.example/sso"), panel, WebSceneType::browser, false, platform::UIColor::white(),
                    callerDelegate);
  settle();

  const auto browser = std::dynamic_pointer_cast<platform::SFSafariViewController>(root->presentedViewController());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->url().absoluteString(), "https://partner.example/sso");
  EXPECT_EQ(browser->preferredBarTintColor(), platform::UIColor::white());
  EXPECT_EQ(panel->presentedViewController(), nullptr);
  EXPECT_EQ(panel->state(), SheetPanelState::Hidden());
  EXPECT_EQ(panel->view()->superview(), window) << "hidden, not removed";
}

// The platform presents only from the top of the chain, and not while a
// presentation runs: the browser waits, then goes on top.
TEST_F(WebScenesTest, TheBrowserSceneWaitsForAPresentationStillRunningAndShowsOnTopOfIt) {
  const auto panel = showPanelOnWindow();
  const auto modal = platform::make<platform::UIViewController>();
  // Root is already presenting, so the browser must wait for that and go on top of the modal.
  root->present(modal, true, nullptr);

  scenes->showScene(url("https://partner.example/sso"), panel, WebSceneType::browser, false, platform::UIColor::white(),
                    callerDelegate);
  settle();

  EXPECT_EQ(root->presentedViewController(), modal);
  const auto browser = std::dynamic_pointer_cast<platform::SFSafariViewController>(modal->presentedViewController());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->url().absoluteString(), "https://partner.example/sso");
  EXPECT_EQ(panel->state(), SheetPanelState::Hidden());
}

TEST_F(WebScenesTest, APresenterThatWantsTheBrowserIsItsDelegateAndKeepsIt) {
  const auto presenter = platform::make<BrowserKeepingController>();
  // Added as a child with its view in root's view, so the presenter is in the hierarchy and can
  // present.
  root->addChild(presenter);
  root->view()->addSubview(presenter->view());
  scenes->showInAppBrowser(url("https://partner.example/"), presenter, platform::UIColor::black());
  settle();

  ASSERT_NE(presenter->safariViewController, nullptr);
  EXPECT_EQ(presenter->safariViewController->url().absoluteString(), "https://partner.example/");
  // The presenter was both delegate and keeper, so the browser it holds is the one WebScenes made.
  EXPECT_EQ(presenter->safariViewController->delegate(), presenter);
}

TEST_F(WebScenesTest, APageThatIsNoWebPageIsNotHandedToTheBrowser) {
  // A custom-scheme address is refused, so root presents nothing.
  scenes->showInAppBrowser(url("org.partner.app://callback"), root, platform::UIColor::black());
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace morvik
