/*
 * Tests the assembled web module end to end. Each test builds the controller with
 * BaseWebViewAssembler and presents it over the root of a connected foreground scene, usually
 * inside a full-screen navigation controller, while the fixture server answers two title-only HTML
 * pages on the identity host. The test clock is pumped until the web view shows and finishes a
 * given page, and then the bar buttons, title lines, history, progress bar, closing, delegate
 * call, layout and the hand-off of certificate-failing pages to a Safari view controller are
 * checked. Fixture members are built in declaration order, so root exists before the scene is
 * connected with it. present must run before shownPage or waitForLoad, which both dereference
 * controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/network/session/CertificatesService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "login-ui/screens/web/AuthWebView.h"
#include "login-ui/screens/web/BaseWebView.h"
#include "login-ui/screens/web/BaseWebViewAssembler.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/safariservices/SFSafariViewController.h"
#include "platform/uikit/controllers/UINavigationBar.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/StandNetworkTest.h"

// The web module on screen, its page served over loopback HTTPS.
namespace morvik {
namespace {

using testing::FixtureAnswer;

// Counts close callbacks so a test can check that the delegate is told exactly once.
class ClosingDelegate final : public BaseWebViewControllerDelegate {
public:
  void webViewControllerDidClose() override { ++closes; }
  int closes = 0;
};

class BaseWebViewModuleTest : public testing::StandNetworkTest {
protected:
  BaseWebViewModuleTest() {
    // The two pages differ only in title, so the path reported by the web view is enough to tell
    // which history entry is shown.
    server().answer("/first", FixtureAnswer::text(200, "<title>First</title>", "text/html"));
    server().answer("/second", FixtureAnswer::text(200, "<title>Second</title>", "text/html"));
  }

  static std::string page(const std::string& path) { return std::string("https://") + kIdentityHost + path; }

  // Starts from the default remote config and swaps in only the host whitelist, so every other
  // setting keeps its default while a secure-mode test lists its mapped host.
  static void listHosts(std::vector<std::string> hosts) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.hostsWhiteList = std::move(hosts);
    StaticStorageService().setRemoteConfig(config);
  }

  // The module for the page, presented full screen in a navigation
  // controller from the key window's root, as the modal scene shows it
  // (there animated; here in place at once unless `animated`).
  std::shared_ptr<BaseWebViewController> present(const std::string& url, bool isSecure, bool useAuthWebView = true,
                                                 bool animated = false) {
    // With useAuthWebView set, the first test finds an AuthWebView as the content view; the
    // panel-style tests pass false to get the other layout.
    controller = BaseWebViewAssembler::assemble(*platform::URL::fromString(url), std::make_shared<AppMethodsWrapper>(),
                                                std::make_shared<StaticStorageService>(),
                                                std::make_shared<CertificatesService>(), isSecure,
                                                platform::UIColor::black(), useAuthWebView);
    navigation = platform::make<platform::UINavigationController>(controller);
    navigation->setModalPresentationStyle(platform::UIModalPresentationStyle::fullScreen);
    root->present(navigation, animated, nullptr);
    // Runs the main-queue work the presentation queued, so with animated false the module is in
    // place before the controller is returned.
    clock.runReady();
    return controller;
  }

  // The page the web view shows (or loads).
  std::string shownPage() const {
    const std::optional<platform::URL> shown = controller->contentView()->webView()->url();
    // A web view with no URL yields an empty string, so comparisons with page() simply fail
    // instead of dereferencing an empty optional.
    return shown ? shown->absoluteString() : "";
  }

  // Until the page at `path` is shown and loaded. Not loading alone is no
  // sign: a navigation loads only once its policy was answered, off the
  // main thread.
  void waitForLoad(const std::string& path) {
    clock.pumpUntil([&] { return shownPage() == page(path) && !controller->contentView()->webView()->isLoading(); });
    // Lets main-queue work queued by the finished load run before the caller asserts on bar
    // buttons or the progress bar.
    clock.runReady();
  }

  // Declared before window because window's initializer hands root to connectScene.
  std::shared_ptr<platform::UIViewController> root = platform::make<platform::UIViewController>();
  testing::ApplicationDriver application;
  std::shared_ptr<platform::UIWindow> window =
      application.connectScene(platform::UISceneActivationState::foregroundActive, root);
  std::shared_ptr<BaseWebViewController> controller;
  std::shared_ptr<platform::UINavigationController> navigation;
};

// On the first page there is no history, so no back button. A link adds one, and going back to the
// start removes it again.
TEST_F(BaseWebViewModuleTest, LoadsTheStartPageUnderItsTitleAndFollowsTheHistoryWithTheBackButton) {
  present(page("/first"), false);
  const auto view = controller->contentView();
  ASSERT_NE(std::dynamic_pointer_cast<AuthWebView>(view), nullptr);
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(controller->navigationItem()->rightBarButtonItem(), view->closeBarButton());
  EXPECT_EQ(controller->navigationItem()->rightBarButtonItem()->title(), "Done");
  EXPECT_NE(controller->navigationItem()->titleView(), nullptr);
  waitForLoad("/first");
  EXPECT_EQ(shownPage(), page("/first"));
  EXPECT_EQ(controller->navigationItem()->leftBarButtonItem(), nullptr);

  view->webView()->simulateLinkClick(*platform::URL::fromString(page("/second")));
  waitForLoad("/second");
  EXPECT_EQ(controller->navigationItem()->leftBarButtonItem(), view->backBarButton());

  // Taps the back button through its target-action, as a user tap would.
  view->backBarButton()->sendAction();
  waitForLoad("/first");
  EXPECT_EQ(shownPage(), page("/first"));
  EXPECT_EQ(controller->navigationItem()->leftBarButtonItem(), nullptr);
}

TEST_F(BaseWebViewModuleTest, TheProgressBarShowsWhileLoadingAndHidesASecondAfterEachFullLoad) {
  present(page("/first"), false);
  const auto& bar = controller->contentView()->progressView();
  // The progress bar is attached to the navigation bar, not to the content view.
  EXPECT_EQ(bar->superview(), navigation->navigationBar());
  // Each page loaded, then a link to the next one.
  const std::pair<const char*, const char*> loads[] = {{"/first", "/second"}, {"/second", "/first"}};
  for (const auto& [loaded, next] : loads) {
    SCOPED_TRACE(loaded);
    waitForLoad(loaded);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->progress(), 1.0F);
    // Still visible 0.9 s after the load and hidden at 1.1 s, so the bar hides at about one second
    // and its progress drops back to 0.
    clock.advance(0.9);
    EXPECT_FALSE(bar->isHidden());
    clock.advance(0.2);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->progress(), 0.0F);
    controller->contentView()->webView()->simulateLinkClick(*platform::URL::fromString(page(next)));
  }
}

TEST_F(BaseWebViewModuleTest, ALinkAskingForANewWindowLoadsInTheSameWebView) {
  present(page("/first"), false);
  waitForLoad("/first");
  const auto& webView = controller->contentView()->webView();
  // The second argument asks for a new window. A back list of one entry proves "/second" was
  // pushed onto this same web view after "/first".
  webView->simulateLinkClick(*platform::URL::fromString(page("/second")), true);
  clock.pumpUntil([&] { return shownPage() == page("/second") && !webView->isLoading(); });
  EXPECT_EQ(webView->backForwardList()->backList().size(), 1U);
}

TEST_F(BaseWebViewModuleTest, CloseDismissesTheScreenAndThenTellsTheDelegate) {
  const auto delegate = std::make_shared<ClosingDelegate>();
  present(page("/first"), false)->setDelegate(delegate);
  controller->contentView()->closeBarButton()->sendAction();
  // Waits for the dismissal to finish before counting, so the delegate must have been told once
  // the screen is gone.
  clock.runUntil([&] { return root->presentedViewController() == nullptr; }, 5);
  EXPECT_EQ(delegate->closes, 1);
}

TEST_F(BaseWebViewModuleTest, InSecureModeAPageThatFailsTheCertificateCheckMovesToTheBrowser) {
  // The fixture server presents a leaf certificate that the test PKI does not trust, and mapHost
  // routes the host name to its loopback port.
  const auto untrusted = testing::HttpsFixtureServer::start(network.pki().untrustedLeaf());
  untrusted->answer("/page", FixtureAnswer::text(200, "<title>Untrusted</title>", "text/html"));
  platform::URLSessionTestHooks::mapHost("untrusted.stand.test", untrusted->port());
  // Listing the host keeps the whitelist from sending the page to the browser, so the hand-off
  // here can only come from the failed certificate check.
  listHosts({"untrusted.stand.test"});

  present("https://untrusted.stand.test/page", true);
  clock.pumpUntil([&] { return controller->presentedViewController() != nullptr; });
  clock.runReady();

  const auto browser =
      std::dynamic_pointer_cast<platform::SFSafariViewController>(controller->presentedViewController());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->url().absoluteString(), "https://untrusted.stand.test/page");
  // The browser's bar tint is the colour that was passed to assemble.
  EXPECT_EQ(browser->preferredBarTintColor(), platform::UIColor::black());
  // The refused page never entered the web view's history.
  EXPECT_EQ(controller->contentView()->webView()->backForwardList()->currentItem(), nullptr);
}

// The check fails while the module still slides in: the browser waits for
// the module to be in place, then shows over it.
TEST_F(BaseWebViewModuleTest, APageThatFailsTheCertificateCheckWhileTheModuleSlidesInMovesToTheBrowserOnceItIsIn) {
  const auto untrusted = testing::HttpsFixtureServer::start(network.pki().untrustedLeaf());
  untrusted->answer("/page", FixtureAnswer::text(200, "<title>Untrusted</title>", "text/html"));
  platform::URLSessionTestHooks::mapHost("untrusted.stand.test", untrusted->port());
  listHosts({"untrusted.stand.test"});
  testing::DiagnosticCapture diagnostics;

  // The module is presented with animation, so the certificate failure arrives while the
  // transition is still running.
  present("https://untrusted.stand.test/page", true, true, true);
  // The refusal is logged in the main-queue turn that hands the page on.
  clock.pumpUntil([&] {
    return std::ranges::any_of(diagnostics.texts(),
                               [](const std::string& text) { return text.find("denied") != std::string::npos; });
  });
  ASSERT_NE(navigation->transitionCoordinator(), nullptr) << "the module still slides in";
  // Two seconds lets the slide-in finish and the deferred browser presentation run.
  clock.advance(2.0);

  const auto browser =
      std::dynamic_pointer_cast<platform::SFSafariViewController>(controller->presentedViewController());
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->url().absoluteString(), "https://untrusted.stand.test/page");
}

TEST_F(BaseWebViewModuleTest, OutsideANavigationControllerThePageStillLoadsWithoutLineOrProgressBar) {
  // Assembled with useAuthWebView false and presented directly, with no navigation controller
  // around it.
  controller =
      BaseWebViewAssembler::assemble(*platform::URL::fromString(page("/first")), std::make_shared<AppMethodsWrapper>(),
                                     std::make_shared<StaticStorageService>(), std::make_shared<CertificatesService>(),
                                     false, platform::UIColor::black(), false);
  root->present(controller, false, nullptr);
  clock.pumpUntil([&] { return shownPage() == page("/first") && !controller->contentView()->webView()->isLoading(); });
  EXPECT_NE(std::dynamic_pointer_cast<BaseWebView>(controller->contentView()), nullptr);
  // There is no navigation bar to host the progress bar, so it stays without a superview.
  EXPECT_EQ(controller->contentView()->progressView()->superview(), nullptr);
  EXPECT_EQ(shownPage(), page("/first"));
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// The lines of the navigation item's two-line title.
std::vector<std::optional<std::string>> titleLines(platform::UIViewController& controller) {
  // Collects the text of each UILabel arranged in the title stack, in order. A title view that is
  // not a stack gives an empty vector, other subviews are skipped, and a label without text gives
  // nullopt.
  std::vector<std::optional<std::string>> lines;
  const auto stack = std::dynamic_pointer_cast<platform::UIStackView>(controller.navigationItem()->titleView());
  for (const auto& view : stack ? stack->arrangedSubviews() : std::vector<std::shared_ptr<platform::UIView>>{}) {
    if (const auto label = std::dynamic_pointer_cast<platform::UILabel>(view)) {
      lines.push_back(label->text());
    }
  }
  return lines;
}

TEST_F(BaseWebViewModuleTest, ThePanelsViewShowsTheHostAloneAndKeepsItsContentClearOfThePanelsOffset) {
  present(page("/first"), false, false);
  const auto webView = controller->contentView()->webView();
  EXPECT_EQ(webView->scrollView()->contentInsetAdjustmentBehavior(),
            platform::UIScrollViewContentInsetAdjustmentBehavior::never);
  // The web view does not adjust insets itself. Instead its bottom inset is the window's top
  // safe-area inset plus 16 plus 20 points.
  EXPECT_EQ(webView->scrollView()->contentInset().bottom, window->safeAreaInsets().top + 16 + 20);
  // The panel view shows only the host on the first line and leaves the second line without text.
  EXPECT_EQ(titleLines(*controller), (std::vector<std::optional<std::string>>{kIdentityHost, std::nullopt}));
}

// The panel's close and back buttons: 44-point buttons at the bar's edges,
// each showing its 24-point icon whole, 10 points in from every side.
TEST_F(BaseWebViewModuleTest, ThePanelsViewShowsItsIconsAt24PointsIn44PointButtons) {
  present(page("/first"), false, false);
  const auto view = controller->contentView();
  // Forced here because a fresh page has no history to show the back button.
  view->showBackButton();
  // Lays the bar out so the frames of the item views can be read.
  navigation->view()->layoutIfNeeded();
  const auto& bar = navigation->navigationBar();
  const auto close = std::dynamic_pointer_cast<platform::UIButton>(bar->viewForItem(*view->closeBarButton()));
  const auto back = std::dynamic_pointer_cast<platform::UIButton>(bar->viewForItem(*view->backBarButton()));
  ASSERT_NE(close, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(close->frame().maxX(), bar->bounds().width() - platform::UINavigationBar::margin);
  EXPECT_EQ(back->frame().minX(), platform::UINavigationBar::margin);
  for (const auto& button : {close, back}) {
    EXPECT_EQ(button->frame().size, (platform::CGSize{44, 44}));
    // A 24-point icon centred in a 44-point button sits (44 - 24) / 2 = 10 points in from each
    // side.
    EXPECT_EQ(button->imageView()->frame(), (platform::CGRect{10, 10, 24, 24}));
    EXPECT_FALSE(button->imageView()->isHidden());
  }
}

TEST_F(BaseWebViewModuleTest, TheAuthorizationViewShowsTheTitleOverTheHost) {
  present(page("/first"), false);
  EXPECT_EQ(titleLines(*controller), (std::vector<std::optional<std::string>>{"Morvik ID", kIdentityHost}));
  EXPECT_EQ(controller->contentView()->webView()->scrollView()->contentInsetAdjustmentBehavior(),
            platform::UIScrollViewContentInsetAdjustmentBehavior::automatic);
}

}  // namespace
}  // namespace morvik
