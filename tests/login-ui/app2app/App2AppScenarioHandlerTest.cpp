/*
 * Drives App2AppScenarioHandler on a simulated phone, with the stand set to prom and a remote
 * config that gives client-a its own authorization page. Each test sets the client id, the dialog
 * toggle and list, the remote schemes and the installed applications, then starts an
 * authorization. It reads the outcome from what the partner's screen presents or what the phone
 * opened: the choice sheet, the web page, an outside application, or nothing. Popup analytics
 * events are filtered out and compared slice by slice. A suite parameterized over light and dark
 * checks the sheet's rendering and the close icon's contrast.
 */
#include "login-ui/app2app/App2AppScenarioHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/AuthServiceAssembler.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "identity/vorn/VORNAuthMapper.h"
#include "login-ui/screens/applist/VornsAppListView.h"
#include "login-ui/screens/applist/VornsAppListViewController.h"
#include "login-ui/screens/choice/AuthChooseView.h"
#include "login-ui/screens/choice/AuthChooseViewController.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceView.h"
#include "platform/safariservices/SFSafariViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using Event = AnalyticsEvent;
using platform::CGPoint;

// Any page outcome must open an address beginning with this one.
constexpr const char* kClientPage = "https://client-a.example/oidc/authorize";
// The banking application's scheme in its newer form; installing it makes one application
// available.
constexpr const char* kNewAppScheme = "vornidexternallogin";
// The older scheme; when no probed scheme opens, the last address the phone tried begins with it.
constexpr const char* kFormerAppScheme = "morvikbankidexternallogin";

// What the partner's screen shows once the authorization has started.
enum class Outcome { sheet, page, outside, nothing };

// Turns outcomes into text so a failed comparison prints readable names; the final return covers
// values outside the enumeration.
std::string describe(Outcome outcome) {
  switch (outcome) {
    case Outcome::sheet:
      return "the choice sheet";
    case Outcome::page:
      return "the web page";
    case Outcome::outside:
      return "an application opened outside";
    case Outcome::nothing:
      return "nothing";
  }
  return "";
}

// Offers one banking application, whatever the phone has.
class OfferingChecker final : public VORNPresenceCheckerProtocol {
public:
  explicit OfferingChecker(VORNAppInfo app) : app_(std::move(app)) {}
  bool isVornInstalled() const override { return true; }
  VORNAppInfo autoAuthVorn() const override { return app_; }
  std::optional<std::vector<VORNAppInfo>> installedVorns() const override { return std::vector{app_}; }

private:
  VORNAppInfo app_;
};

// A partner's screen on the production stand, in the key window of a
// phone, starting an authorization as the main manager does.
class App2AppScenarioHandlerTest : public testing::StandNetworkTest {
protected:
  App2AppScenarioHandlerTest() {
    // Set before configure, so the stored config applies on the production stand.
    Enviroment::shared().setStandType(MVKStandType::prom);
    configure([](RemoteConfig&) {});
  }

  // The default configuration with the client's own page, changed by `change`.
  static void configure(const std::function<void(RemoteConfig&)>& change) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.clientAuthorizationUrls = {{"client-a", kClientPage}};
    change(config);
    StaticStorageService().setRemoteConfig(config);
  }
  // Turns on only the dialog toggle; every other field goes back to its default.
  static void allowDialog() {
    configure([](RemoteConfig& config) { config.featureToggles.isApp2AppDialogEnabledFlag = true; });
  }

  void startAuthorization() {
    // An active foreground scene puts the screen in a key window, where it can present the sheet
    // or the page.
    window = phone->connectScene(platform::UISceneActivationState::foregroundActive, screen);
    const auto request = platform::make<MVKAuthRequest>("openid", "state-1", "nonce-1", "org.partner://callback",
                                                        std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // Built as the main manager builds it, with the screen as the place to present from.
    authService = AuthServiceAssembler::assemble(request, screen);
    authService->auth();
  }
  // Started, and whatever it shows settled.
  void authorize() {
    startAuthorization();
    // Two seconds of test clock let presentation animations and queued work settle.
    clock.advance(2);
  }

  // Checked in order: a presented sheet, then a presented web page, then any address the phone
  // opened.
  Outcome outcome() const {
    if (std::dynamic_pointer_cast<SheetPanelController>(screen->presentedViewController())) {
      return Outcome::sheet;
    }
    if (webPage()) {
      return Outcome::page;
    }
    return phone->openedURLs().empty() ? Outcome::nothing : Outcome::outside;
  }
  std::shared_ptr<platform::SFSafariViewController> webPage() const {
    return std::dynamic_pointer_cast<platform::SFSafariViewController>(screen->presentedViewController());
  }
  std::shared_ptr<SheetPanelController> panel() const {
    return std::dynamic_pointer_cast<SheetPanelController>(screen->presentedViewController());
  }
  std::shared_ptr<AuthChooseView> choice() const {
    // Assumes a sheet is up; callers check panel() first.
    const auto controller = std::dynamic_pointer_cast<AuthChooseViewController>(panel()->contentViewController());
    return std::dynamic_pointer_cast<AuthChooseView>(controller->rootView());
  }
  void tap(const std::shared_ptr<platform::UIView>& view) const {
    const platform::CGRect bounds = view->bounds();
    // The centre is converted to window coordinates and sent through TouchDriver, so hit testing
    // runs as for a real touch.
    testing::TouchDriver(window).tap(view->convertTo(CGPoint{bounds.midX(), bounds.midY()}, window.get()));
  }
  // The events of the choice sheet, in order.
  std::vector<Event> popupEvents() {
    std::vector<Event> popup;
    // Keeps only the four popup events, in the order reported.
    for (const Event event : analytics.events()) {
      if (event == Event::authPopupShow || event == Event::authPopupClose || event == Event::authPopupClickVorn ||
          event == Event::authPopupClickWeb) {
        popup.push_back(event);
      }
    }
    return popup;
  }

  // Collects the analytics the SDK reports to the stand server; it lives across rows, so slices
  // are taken by count.
  testing::ReportedAnalytics analytics{server()};
  testing::ScopedScreen screenProfile{platform::UIDeviceProfile::phone390x844()};
  // Made again for a clean phone.
  std::optional<testing::ApplicationDriver> phone{std::in_place};
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UIWindow> window;
  std::shared_ptr<AuthServiceProtocol> authService;
};

TEST_F(App2AppScenarioHandlerTest, TheSheetNeedsAClientWhoseDialogIsAllowedAndABankingApplication) {
  // With no client id the installed application opens outside. The dialog list matches the stored
  // id as written: "Client-A" is matched by "Client-A" and not by "client-a". Remote schemes alone
  // are enough for the sheet, while nothing installed and no schemes give the page.
  const struct {
    const char* name;
    std::optional<std::string> clientId;
    bool dialogToggle;
    std::vector<std::string> dialogList;
    bool installed;
    std::vector<std::string> remoteSchemes;
    Outcome outcome;
  } cases[] = {
      {"no client, toggle on", std::nullopt, true, {}, true, {}, Outcome::outside},
      {"no client, toggle off", std::nullopt, false, {}, true, {}, Outcome::outside},
      {"no client, listed empty id", std::nullopt, false, {""}, true, {}, Outcome::outside},
      {"toggle off, listed under other capitals", "Client-A", false, {"client-a"}, true, {}, Outcome::outside},
      {"toggle off, listed as stored", "Client-A", false, {"Client-A"}, true, {}, Outcome::sheet},
      {"toggle on, installed", "Client-A", true, {}, true, {}, Outcome::sheet},
      {"toggle on, nothing installed", "Client-A", true, {}, false, {}, Outcome::page},
      {"toggle on, only remote schemes", "Client-A", true, {}, false, {"probe://open"}, Outcome::sheet},
      {"no dialog, nothing installed", "Client-A", false, {}, false, {}, Outcome::page},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row gets a new phone and screen, since earlier rows installed applications and
    // presented controllers.
    phone.emplace();
    screen = platform::make<platform::UIViewController>();
    // A missing id is stored as none.
    StaticStorageService().setClientId(row.clientId);
    configure([&](RemoteConfig& config) {
      config.featureToggles.isApp2AppDialogEnabledFlag = row.dialogToggle;
      config.app2AppDialogList = row.dialogList;
      config.dynamicVORNSchemasList = row.remoteSchemes;
    });
    // Only the newer scheme is installed, so at most one application is offered.
    if (row.installed) {
      phone->install(kNewAppScheme);
    }

    authorize();

    EXPECT_EQ(describe(outcome()), describe(row.outcome));
    if (row.outcome == Outcome::page) {
      // A comparison with rfind at position 0 is a prefix test: the page's address starts with the
      // client's page.
      EXPECT_EQ(webPage()->url().absoluteString().rfind(kClientPage, 0), 0U) << webPage()->url().absoluteString();
    }
  }
}

TEST_F(App2AppScenarioHandlerTest, ContinueWithOnlyTheRemoteSchemesProbesThemWithoutAListAndFallsBackToThePage) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "the second scheme opens" : "none opens");
    phone.emplace();
    screen = platform::make<platform::UIViewController>();
    StaticStorageService().setClientId("Client-A");
    configure([](RemoteConfig& config) {
      config.featureToggles.isApp2AppDialogEnabledFlag = true;
      config.dynamicVORNSchemasList = {"probeone://open", "probetwo://open"};
    });
    // The flag decides whether opening the installed application succeeds.
    phone->install("probetwo", opens);
    // Reports accumulate across rows, so only the events after this count are compared.
    const std::size_t reportedBefore = popupEvents().size();
    authorize();
    const auto sheet = panel();
    ASSERT_NE(sheet, nullptr);

    tap(choice()->continueButton());
    // With a single application, continuing opens it directly and presents no list over the sheet.
    EXPECT_EQ(sheet->presentedViewController(), nullptr) << "no list for one application";
    // Waits until the sheet is gone, then settles whatever follows it.
    clock.pumpUntil([&] { return outcome() != Outcome::sheet; });
    clock.advance(2);

    EXPECT_EQ(describe(outcome()), describe(opens ? Outcome::outside : Outcome::page));
    ASSERT_FALSE(phone->openedURLs().empty());
    // An application that opens gets its address with a query appended. When none opens, the phone
    // last tried the older scheme and the outcome falls back to the page.
    EXPECT_EQ(phone->openedURLs().back().rfind(opens ? "probetwo://open?" : "morvikbankidexternallogin:", 0), 0U)
        << phone->openedURLs().back();
    const auto events = popupEvents();
    // Showing, then the click on the application, with no close event.
    EXPECT_EQ(std::vector(events.begin() + static_cast<std::ptrdiff_t>(reportedBefore), events.end()),
              (std::vector{Event::authPopupShow, Event::authPopupClickVorn}));
  }
}

// The applications offered are the given checker's, opened through the
// given factory's opener, not through detection of the handler's own.
TEST_F(App2AppScenarioHandlerTest, ContinuesInWhatTheGivenCheckerOffersThroughAnOpenerFromTheGivenFactory) {
  // Only "partnerbank" is installed, which the handler's own detection would not offer.
  phone->install("partnerbank");
  window = phone->connectScene(platform::UISceneActivationState::foregroundActive, screen);
  const auto request = platform::make<MVKAuthRequest>("openid", "state-1", "nonce-1", "org.partner://callback",
                                                      std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  authService = AuthServiceAssembler::assemble(request, screen);
  // Counts calls to the opener factory; the test expects exactly one.
  int openersMade = 0;
  // The handler is built directly here, with the offering checker, an opener factory that wraps
  // VORNAuthMapper, and fresh storage.
  const auto handler = platform::make<App2AppScenarioHandler>(
      authService, screen,
      std::make_shared<OfferingChecker>(VORNAppInfo{.icon = "",
                                                    .name = "Partner bank",
                                                    .type = VORNAppInfo::Stable{"partnerbank://login"},
                                                    .description = std::nullopt}),
      AnalyticsParamsMakerAssembler::assemble(),
      [&openersMade](std::weak_ptr<AuthServiceProtocol> service) -> std::shared_ptr<VORNAuthMapperProtocol> {
        ++openersMade;
        return std::make_shared<VORNAuthMapper>(std::move(service));
      },
      std::make_shared<StaticStorageService>());

  // start runs the handler itself, without the assembled service's auth.
  handler->start();
  clock.advance(2);

  EXPECT_EQ(describe(outcome()), describe(Outcome::outside));
  ASSERT_FALSE(phone->openedURLs().empty());
  // Opens the offered application's stable address with a query appended.
  EXPECT_EQ(phone->openedURLs().back().rfind("partnerbank://login?", 0), 0U) << phone->openedURLs().back();
  EXPECT_EQ(openersMade, 1);
}

TEST_F(App2AppScenarioHandlerTest, ContinueWithSeveralApplicationsOffersTheListOverTheSheet) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "the picked application opens" : "it does not");
    phone.emplace();
    screen = platform::make<platform::UIViewController>();
    StaticStorageService().setClientId("Client-A");
    allowDialog();
    // Both schemes are installed, so continuing offers a list. The flag decides whether the newer
    // application opens.
    phone->install(kNewAppScheme, opens);
    phone->install(kFormerAppScheme);
    authorize();
    const auto sheet = panel();
    ASSERT_NE(sheet, nullptr);

    tap(choice()->continueButton());
    clock.advance(2);
    // The list is presented over the sheet, not over the partner's screen.
    const auto list = std::dynamic_pointer_cast<VornsAppListViewController>(sheet->presentedViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->vornsAppList().size(), 2U);
    const auto table = std::dynamic_pointer_cast<VornsAppListView>(list->rootView())->tableView();
    // Picks the first row through the list's selection method; the last check shows it is the
    // newer scheme's application.
    list->didSelectRowAt(*table, platform::IndexPath{.row = 0});
    clock.advance(2);

    EXPECT_EQ(describe(outcome()), describe(opens ? Outcome::outside : Outcome::page));
    // Even when opening fails, the last address tried is the picked application's, and the outcome
    // becomes the page.
    EXPECT_EQ(phone->openedURLs().back().rfind("vornidexternallogin://morvikbankid?", 0), 0U);
  }
}

TEST_F(App2AppScenarioHandlerTest, EnterByPhoneTakesTheSheetAwayAtOnceAndOpensThePageOnlyThen) {
  StaticStorageService().setClientId("Client-A");
  allowDialog();
  phone->install(kNewAppScheme);
  authorize();
  ASSERT_NE(panel(), nullptr);
  // Kept so the test can check the sheet's view has left the window.
  const auto sheetView = panel()->view();

  // Sent straight to the button, so no touch delay stands between the press and the check.
  choice()->enterByPhoneButton()->sendActions(platform::UIControlEvents::touchUpInside());

  EXPECT_EQ(screen->presentedViewController(), nullptr) << "dismissed without animation, the page not yet asked for";
  EXPECT_EQ(sheetView->window(), nullptr);
  clock.advance(2);
  ASSERT_EQ(describe(outcome()), describe(Outcome::page));
  EXPECT_EQ(webPage()->url().absoluteString().rfind(kClientPage, 0), 0U);
  // Entering by phone opens no outside application.
  EXPECT_TRUE(phone->openedURLs().empty());
  EXPECT_EQ(popupEvents(), (std::vector{Event::authPopupShow, Event::authPopupClickWeb}));
}

TEST_F(App2AppScenarioHandlerTest, TheSheetReportsItsShowingAndItsClosingOnceHoweverItIsClosed) {
  // Horizontally centred on the 390-point-wide screen and near its top, outside the sheet.
  const CGPoint besideTheSheet{195, 120};
  const struct {
    const char* name;
    std::function<void()> close;
  } cases[] = {
      {"close button", [this] { tap(choice()->closeButton()); }},
      {"tap beside the sheet", [&] { testing::TouchDriver(window).tap(besideTheSheet); }},
      {"close button, then a tap beside while it slides away",
       [&] {
         // The second close arrives while the sheet is already sliding away and must not add
         // another close event.
         choice()->closeButton()->sendActions(platform::UIControlEvents::touchUpInside());
         testing::TouchDriver(window).tap(besideTheSheet);
       }},
      {"tap beside, then the close button while it slides away",
       [&] {
         // Taken before the outside tap starts the dismissal, so the later press goes to the same
         // button.
         const auto close = choice()->closeButton();
         testing::TouchDriver(window).tap(besideTheSheet);
         close->sendActions(platform::UIControlEvents::touchUpInside());
       }},
  };

  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    phone.emplace();
    screen = platform::make<platform::UIViewController>();
    StaticStorageService().setClientId("Client-A");
    allowDialog();
    phone->install(kNewAppScheme);
    const std::size_t reportedBefore = popupEvents().size();
    authorize();
    ASSERT_NE(panel(), nullptr);

    row.close();
    // Three seconds cover the slide-away animation.
    clock.advance(3);

    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_TRUE(phone->openedURLs().empty());
    const auto events = popupEvents();
    // Exactly one showing and one closing, however many close gestures were made.
    EXPECT_EQ(std::vector(events.begin() + static_cast<std::ptrdiff_t>(reportedBefore), events.end()),
              (std::vector{Event::authPopupShow, Event::authPopupClose}));
  }
}

// A person who taps close at once does not wait for the sheet to settle:
// it closes as soon as it is up, reported once.
TEST_F(App2AppScenarioHandlerTest, ACloseTapWhileTheSheetIsStillRisingClosesItOnceItIsUp) {
  StaticStorageService().setClientId("Client-A");
  allowDialog();
  phone->install(kNewAppScheme);
  startAuthorization();
  // Stops as soon as the sheet is presented, within two seconds, while its transition is still
  // running.
  clock.runUntil([&] { return panel() != nullptr; }, 2);
  ASSERT_NE(panel()->transitionCoordinator(), nullptr) << "still rising";

  // Two presses during the rise still yield one close once the sheet is up.
  choice()->closeButton()->sendActions(platform::UIControlEvents::touchUpInside());
  choice()->closeButton()->sendActions(platform::UIControlEvents::touchUpInside());
  clock.advance(3);

  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_TRUE(phone->openedURLs().empty());
  EXPECT_EQ(popupEvents(), (std::vector{Event::authPopupShow, Event::authPopupClose}));
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// Runs the fixture's setup once for each interface style.
class App2AppScenarioSnapshotTest : public App2AppScenarioHandlerTest,
                                    public ::testing::WithParamInterface<platform::UIUserInterfaceStyle> {};

// What a person checks: the partner's screen dimmed behind the sheet, which
// has risen just as high as its content, with rounded top corners, a faint
// handle on the picture header, and its buttons clear of the home
// indicator.
TEST_P(App2AppScenarioSnapshotTest, TheChoiceSheetRisenOverThePartnersScreen) {
  const testing::ScopedScreen styledScreen(platform::UIDeviceProfile::phone390x844(), GetParam());
  StaticStorageService().setClientId("Client-A");
  // A fixed application name keeps the sheet's text the same between runs.
  StaticStorage::defaultUIPreferences()->setAppName("Bakery");
  allowDialog();
  phone->install(kNewAppScheme);
  // A known backdrop colour makes the dimming behind the sheet visible in the snapshot.
  screen->view()->setBackgroundColor(platform::UIColor::systemBackground());
  authorize();
  ASSERT_NE(panel(), nullptr);
  // The window overrides its style too, so the presented sheet renders in the chosen style.
  window->setOverrideUserInterfaceStyle(GetParam());
  window->layoutIfNeeded();

  const std::string style = GetParam() == platform::UIUserInterfaceStyle::dark ? "dark" : "light";
  // Rendered at scale 3 and compared with the stored image for that style.
  EXPECT_TRUE(testing::matchesSnapshot(platform::ViewRenderer::render(*window, 3),
                                       "tests/login-ui/app2app/snapshots/choice-panel-" + style + "@3x.png", 8));
}

// Relative luminance, as contrast ratios are measured.
double luminance(platform::RenderedImage::Pixel pixel) {
  // Converts an 8-bit channel to linear light: 255 gives 1.0, and values up to 0.04045 are scaled
  // linearly instead of raised to 2.4.
  const auto linear = [](std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  // Weights the linear channels by the eye's sensitivity: white gives 1.0 and black gives 0.
  return 0.2126 * linear(pixel.red) + 0.7152 * linear(pixel.green) + 0.0722 * linear(pixel.blue);
}

// The close cross must read on its button on the risen sheet in either
// style: some of its pixels stand out from the button's own colour by a
// contrast of 3 at least.
TEST_P(App2AppScenarioSnapshotTest, TheCloseIconStandsOutFromItsButton) {
  const testing::ScopedScreen styledScreen(platform::UIDeviceProfile::phone390x844(), GetParam());
  StaticStorageService().setClientId("Client-A");
  allowDialog();
  phone->install(kNewAppScheme);
  authorize();
  ASSERT_NE(panel(), nullptr);
  window->setOverrideUserInterfaceStyle(GetParam());
  window->layoutIfNeeded();

  const auto image = platform::ViewRenderer::render(*window, 3);
  const auto close = choice()->closeButton();
  const platform::CGRect button = close->convertTo(close->bounds(), window.get());
  // Sampled one point below the button's top edge, at its centre, inside the button but clear of
  // the cross.
  const double background = luminance(image.pixelAtPoint({button.midX(), button.minY() + 1}));
  double contrast = 1;
  // Steps of a third of a point visit each pixel at scale 3, kept four points in from every edge.
  for (platform::CGFloat y = button.minY() + 4; y < button.maxY() - 4; y += 1.0 / 3) {
    for (platform::CGFloat x = button.minX() + 4; x < button.maxX() - 4; x += 1.0 / 3) {
      const double shown = luminance(image.pixelAtPoint({x, y}));
      // The contrast ratio is (lighter + 0.05) / (darker + 0.05): white on black gives 21, and
      // equal colours give the starting value of 1.
      contrast = std::max(contrast, (std::max(shown, background) + 0.05) / (std::min(shown, background) + 0.05));
    }
  }
  EXPECT_GE(contrast, 3);
}

INSTANTIATE_TEST_SUITE_P(Styles, App2AppScenarioSnapshotTest,
                         ::testing::Values(platform::UIUserInterfaceStyle::light, platform::UIUserInterfaceStyle::dark),
                         [](const auto& style) {
                           // Names the instances Light and Dark in the test output.
                           return style.param == platform::UIUserInterfaceStyle::dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace morvik
