/*
 * Drives the native-URL opener end to end against the loopback cabinet server. Each test opens a
 * fixture page over the key window of a connected scene and waits for the sheet panel's loading
 * overlay to go. It then checks the page's view model, content view, overlays and analytics
 * reports. The constructor registers the page documents and connects the scene before any test
 * body runs, and the destructor removes a panel still shown. Helpers find overlays among the panel
 * surface's direct subviews, tap buttons through the window, and filter analytics by their
 * "event_type" value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "cabinet/nativeurl/PCNativeUrlInteractor.h"
#include "cabinet/nativeurl/PCNativeUrlOpener.h"
#include "cabinet/nativeurl/PCNativeUrlViewController.h"
#include "cabinet/tables/SafeAreaBottomTableViewCell.h"
#include "composition/PCNativeUrlServicesAssembler.h"
#include "kit/state/CatErrorView.h"
#include "kit/state/LoadingView.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/controls/UIButton.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::UISceneActivationState;
using testing::FixtureAnswer;
using testing::RecordedRequest;

// Keeps every URL the partner's handler is told was opened, in call order, so tests can compare it
// with the links opened outside.
class RecordingHandler final : public MVKAnalyticEventHandler {
public:
  void handleOpeningEventWithUrl(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

// Returns the first direct subview of the panel's surface view that casts to Overlay, or null;
// views nested deeper are not searched.
template <typename Overlay>
std::shared_ptr<Overlay> overlayOn(const SheetPanelController& panel) {
  for (const auto& view : panel.surfaceView()->subviews()) {
    if (auto overlay = std::dynamic_pointer_cast<Overlay>(view)) return overlay;
  }
  return nullptr;
}

// Second cabinet pages served by the cabinet host at /pages/<fixture
// document>, opened over the key window of a connected scene; their list
// sections load rows from the profile server as the main cabinet's do.
class PCNativeUrlPageTest : public testing::CabinetWidgetTest {
protected:
  PCNativeUrlPageTest() {
    // Each name is served at "/pages/<name>" with status 200; a page outside this list, such as
    // "later" in the failed-load test, must be registered by the test itself.
    for (const char* name :
         {"one-phone-block", "hotkey-without-data", "list-of-sixteen-rows", "list-loaded-by-itself"}) {
      server().answer(std::string("/pages/") + name, FixtureAnswer::json(200, testing::cabinetFixtureText(name)));
    }
    // Opening needs a key window; the no-window test disconnects this scene to get the opposite
    // case.
    window = driver.connectScene(UISceneActivationState::foregroundActive);
    window->layoutIfNeeded();
  }
  // Orientation goes back to portrait because the device profile is shared state that a later test
  // would otherwise inherit.
  ~PCNativeUrlPageTest() override {
    // A shown page keeps its opener alive; closed, nothing outlives the test.
    if (opener && opener->fpc()) {
      opener->fpc()->remove();
      // One clock step lets the removal finish, as the tests do after each remove().
      clock.advance(1);
    }
    platform::UIDevice::current()->setOrientation(platform::UIDeviceOrientation::portrait);
  }

  static std::string pageLink(const std::string& name) {
    return std::string("https://") + kCabinetHost + "/pages/" + name;
  }

  // Opens the page and waits until it shows its rows or its error.
  std::shared_ptr<PCNativeUrlViewController> openPage(const std::string& name) {
    opener->open(pageLink(name), handler);
    // With no key window, open() shows no panel, so the helper returns null without waiting.
    if (!opener->fpc()) return nullptr;
    // Null if the panel holds a controller of another type.
    auto page = std::dynamic_pointer_cast<PCNativeUrlViewController>(opener->fpc()->contentViewController());
    waitUntilSettled(*opener->fpc());
    return page;
  }

  void waitUntilSettled(const SheetPanelController& panel) {
    // Pumps until no LoadingView sits on the surface, then advances one more step so work
    // scheduled by the end of loading has run before the test looks.
    clock.pumpUntil([&] { return !overlayOn<LoadingView>(panel); });
    clock.advance(1);
  }

  // A notch as the key window reports it: portrait, top inset 47.
  void giveTheDeviceANotch() { window->setSafeAreaInsets({47, 0, 34, 0}); }

  // Converts the button's centre from its own bounds to window coordinates and taps there, so the
  // touch goes through the window. For example, a 100×44 button is tapped at its (50, 22).
  static void tapButton(const std::shared_ptr<platform::UIWindow>& window, const platform::UIView& button) {
    const auto center = button.convertTo(
        platform::CGPoint{button.bounds().size.width / 2, button.bounds().size.height / 2}, window.get());
    testing::TouchDriver(window).tap(center);
  }

  // Collects, in report order, the popup screen and popup error events whose "event_type" equals
  // `action`; reports without that key are skipped.
  std::vector<AnalyticsEvent> pageEvents(const std::string& action) {
    std::vector<AnalyticsEvent> found;
    for (const auto& report : analytics.reports()) {
      const auto type = report.parameters.find("event_type");
      if ((report.event == AnalyticsEvent::personalCabinetPopupScreen ||
           report.event == AnalyticsEvent::personalCabinetPopupError) &&
          type != report.parameters.end() && type->second == action) {
        found.push_back(report.event);
      }
    }
    return found;
  }

  // A phone without a notch unless a test gives it one.
  testing::ScopedScreen screen{platform::UIDeviceProfile::phone375x667()};
  testing::ReportedAnalytics analytics{server()};
  testing::ApplicationDriver driver;
  std::shared_ptr<platform::UIWindow> window;
  std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
  // The opener is built from the assembled services; the lifetime test resets this pointer to show
  // that a shown page keeps the opener alive.
  std::shared_ptr<PCNativeUrlOpener> opener =
      std::make_shared<PCNativeUrlOpener>(PCNativeUrlServicesAssembler::assemble());
};

TEST_F(PCNativeUrlPageTest, ShowsTheBuiltSectionsAndClosesWithTheScreenEvent) {
  const auto page = openPage("one-phone-block");
  ASSERT_NE(page, nullptr);
  const auto panel = opener->fpc();

  // One phone block in the document builds exactly one cell.
  ASSERT_EQ(page->viewModel().cells.size(), 1u);
  EXPECT_FALSE(page->contentView()->isHidden());
  EXPECT_EQ(overlayOn<CatErrorView>(*panel), nullptr);
  EXPECT_FALSE(page->contentView()->heightConstraint()->isActive()) << "the page takes its content's height";

  // Closing a page that showed content reports "hide" with the popup screen event, not the error
  // event.
  panel->remove();
  clock.advance(1);
  EXPECT_EQ(opener->fpc(), nullptr);
  EXPECT_EQ(panel->view()->window(), nullptr);
  EXPECT_EQ(pageEvents("hide"), std::vector{AnalyticsEvent::personalCabinetPopupScreen});
  // Only the action among the cabinet's keys, with the cabinet's own.
  for (const auto& report : analytics.reports()) {
    if (report.event != AnalyticsEvent::personalCabinetPopupScreen) continue;
    EXPECT_EQ(report.parameters.at("authType"), "morvikID");
    EXPECT_EQ(report.parameters.count("widget_name") + report.parameters.count("value"), 0u);
  }
}

TEST_F(PCNativeUrlPageTest, NothingToBuildIsAnEmptyPageThatClosesAsAnErrorWithOrWithoutANotch) {
  std::vector<AnalyticsEvent> closes;
  // Both passes share one fixture, and analytics reports are not cleared between them, so `closes`
  // grows from one error event to two.
  for (const bool notch : {false, true}) {
    SCOPED_TRACE(notch ? "notch" : "no notch");
    if (notch) giveTheDeviceANotch();
    const auto page = openPage("hotkey-without-data");
    ASSERT_NE(page, nullptr);
    const auto panel = opener->fpc();

    EXPECT_EQ(overlayOn<CatErrorView>(*panel), nullptr) << "empty is no error";
    EXPECT_FALSE(page->contentView()->isHidden());
    const auto& cells = page->viewModel().cells;
    // With a notch, the only cell is the safe-area bottom spacer; without one, the page has no
    // cells at all.
    ASSERT_EQ(cells.size(), notch ? 1u : 0u);
    if (notch) {
      EXPECT_NE(std::dynamic_pointer_cast<SafeAreaBottomTableViewCell>(cells.back()), nullptr);
    }

    panel->remove();
    clock.advance(1);
    // The bottom spacer is no content.
    closes.push_back(AnalyticsEvent::personalCabinetPopupError);
    EXPECT_EQ(pageEvents("hide"), closes);
  }
}

TEST_F(PCNativeUrlPageTest, ScrollsOnlyWhenTheRowsDoNotFit) {
  const auto shortPage = openPage("one-phone-block");
  ASSERT_NE(shortPage, nullptr);
  // A single block fits on the 667-point screen, so the table does not scroll.
  EXPECT_FALSE(shortPage->contentView()->tableView()->isScrollEnabled());
  // The first panel is closed before the second page opens, so opener->fpc() then refers to the
  // new panel.
  opener->fpc()->remove();
  clock.advance(1);

  const auto tallPage = openPage("list-of-sixteen-rows");
  ASSERT_NE(tallPage, nullptr);
  const auto& table = tallPage->contentView()->tableView();
  // Sixteen rows are taller than the table's frame, which is the case where scrolling is switched
  // on.
  EXPECT_GT(table->contentSize().height, table->frame().size.height);
  EXPECT_TRUE(table->isScrollEnabled());
}

TEST_F(PCNativeUrlPageTest, AFailedLoadShowsTheErrorAndItsButtonLoadsAgain) {
  // A 503 makes the page load fail, which shows the cat error view and hides the content.
  server().answer("/pages/later", FixtureAnswer::text(503, "down"));
  const auto page = openPage("later");
  ASSERT_NE(page, nullptr);
  const auto panel = opener->fpc();
  const auto error = overlayOn<CatErrorView>(*panel);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(page->contentView()->isHidden());
  EXPECT_TRUE(page->contentView()->heightConstraint()->isActive()) << "at least the static height";
  // Showing the error reports "show" with the popup error event; tapping its reload button later
  // reports "click" with the same event.
  EXPECT_EQ(pageEvents("show"), std::vector{AnalyticsEvent::personalCabinetPopupError});

  // The new 200 answer for the same path must be in place before the tap, because the reload
  // fetches the page again into the same controller.
  server().answer("/pages/later", FixtureAnswer::json(200, testing::cabinetFixtureText("one-phone-block")));
  tapButton(window, *error->reloadButton());
  waitUntilSettled(*panel);

  EXPECT_EQ(overlayOn<CatErrorView>(*panel), nullptr);
  EXPECT_FALSE(page->contentView()->isHidden());
  EXPECT_EQ(page->viewModel().cells.size(), 1u);
  EXPECT_EQ(pageEvents("click"), std::vector{AnalyticsEvent::personalCabinetPopupError});
}

TEST_F(PCNativeUrlPageTest, AWidgetsErrorGoesWhenTheWidgetIsRetried) {
  // Read on the server's thread, maybe after this test's frame is gone.
  const auto profileUp = std::make_shared<std::atomic<bool>>(false);
  server().setFallbackHandler([profileUp](const RecordedRequest& request) {
    // Replaces the fallback handler the base fixture installed. Every unregistered path now
    // answers 503, and "/profile" does too until the flag is set. The registered page documents
    // still load.
    if (request.path() != "/profile" || !profileUp->load()) return FixtureAnswer::text(503, "down");
    return FixtureAnswer::json(200, testing::cabinetFixturePayload("list-two-rows"));
  });
  const auto page = openPage("list-loaded-by-itself");
  ASSERT_NE(page, nullptr);
  const auto panel = opener->fpc();
  // The page itself loads, so the error is awaited instead of the loading overlay's removal; it
  // comes from the list section's own profile request.
  clock.pumpUntil([&] { return overlayOn<CatErrorView>(*panel) != nullptr; });
  const auto error = overlayOn<CatErrorView>(*panel);
  ASSERT_NE(error, nullptr);

  // The flag is set before the tap, so the retried request is answered with the two-row payload.
  profileUp->store(true);
  tapButton(window, *error->reloadButton());
  clock.runReady();

  EXPECT_EQ(overlayOn<CatErrorView>(*panel), nullptr);
  EXPECT_FALSE(page->contentView()->isHidden());
}

TEST_F(PCNativeUrlPageTest, ANativeLinkOnAPageStacksASecondPanelAndOtherLinksTellThePartner) {
  const auto page = openPage("one-phone-block");
  ASSERT_NE(page, nullptr);
  const auto first = opener->fpc();

  page->interactor()->openClick(PCClickModel{.nativeUrl = pageLink("hotkey-without-data"),
                                             .sso = std::nullopt,
                                             .deeplinkUrl = std::nullopt,
                                             .browserUrl = std::nullopt});
  clock.advance(1);
  // Counts the window's subviews that are the first panel's view or that hold a SurfaceView
  // directly, which is how a sheet panel's view shows up here.
  const auto panels = [&] {
    std::vector<std::shared_ptr<platform::UIView>> shown;
    for (const auto& view : window->subviews()) {
      if (view == first->view() || std::ranges::any_of(view->subviews(), [](const auto& sub) {
            return std::dynamic_pointer_cast<SurfaceView>(sub) != nullptr;
          })) {
        shown.push_back(view);
      }
    }
    return shown;
  };
  // The native link opens a second panel over the first one instead of replacing it.
  ASSERT_EQ(panels().size(), 2u);
  EXPECT_EQ(panels().front(), first->view()) << "the second lies over the first";

  // A tap on the backdrop above the top panel takes that one away.
  testing::TouchDriver(window).tap({20, 80});
  clock.advance(1);
  // After the backdrop tap only the first panel remains, and the opener's current panel falls back
  // to it.
  EXPECT_EQ(panels(), std::vector{first->view()});
  EXPECT_EQ(opener->fpc(), first);

  // A click with only a browser link goes to the application to open, and the partner's handler is
  // told the same URL.
  page->interactor()->openClick(PCClickModel{.nativeUrl = std::nullopt,
                                             .sso = std::nullopt,
                                             .deeplinkUrl = std::nullopt,
                                             .browserUrl = "https://cabinet.stand.test/pages/documents"});
  clock.runReady();
  EXPECT_EQ(driver.openedURLs(), std::vector<std::string>{"https://cabinet.stand.test/pages/documents"});
  EXPECT_EQ(handler->urls, std::vector<std::string>{"https://cabinet.stand.test/pages/documents"});
}

TEST_F(PCNativeUrlPageTest, AShownPageOutlivesItsOpenerUntilABackdropTapClosesItAndThenAllIsFreed) {
  // Weak references observe the objects without keeping them alive, so their expiry after closing
  // shows that nothing else still holds them.
  const std::weak_ptr<PCNativeUrlViewController> page = openPage("one-phone-block");
  ASSERT_FALSE(page.expired());
  const std::weak_ptr<SheetPanelController> panel = opener->fpc();
  const std::weak_ptr<platform::UIView> panelView = opener->fpc()->view();
  const std::weak_ptr<PCNativeUrlOpener> released = opener;
  // Dropping the test's opener reference leaves the shown page as the only thing keeping the panel
  // and the opener alive.
  opener.reset();
  EXPECT_FALSE(panel.expired()) << "the shown page keeps its panel";

  // The point (20, 80) lies on the backdrop above the panel's content on this screen.
  testing::TouchDriver(window).tap({20, 80});
  clock.advance(1);
  EXPECT_FALSE(std::ranges::any_of(window->subviews(), [&](const auto& view) { return view == panelView.lock(); }))
      << "a backdrop tap still closes it";
  // The opener is freed only once the panel closes, which shows the shown page held it.
  EXPECT_TRUE(released.expired());
  EXPECT_TRUE(panel.expired());
  EXPECT_TRUE(page.expired());
  EXPECT_TRUE(panelView.expired());
}

TEST_F(PCNativeUrlPageTest, WithoutAKeyWindowATapOnlyLeavesADiagnostic) {
  // The scene is disconnected before the diagnostics capture starts, so only messages from open()
  // are collected.
  driver.application()->disconnectScene(window->windowScene());
  testing::DiagnosticCapture diagnostics;

  opener->open(pageLink("one-phone-block"), handler);

  EXPECT_EQ(opener->fpc(), nullptr);
  // Exactly one diagnostic is left, and it names the link that could not be shown.
  ASSERT_EQ(diagnostics.texts().size(), 1u);
  EXPECT_NE(diagnostics.texts()[0].find(pageLink("one-phone-block")), std::string::npos);
}

}  // namespace
}  // namespace morvik
