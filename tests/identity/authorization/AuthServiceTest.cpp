/*
 * Exercises how AuthService picks a route for an authorization request and what each route leaves
 * behind. The fixture registers scheme handlers that record every URL opened outside the app in
 * openedOutside, and a recording presenter captures in-app web scenes. services() wires real
 * collaborators over one shared store, and tests swap single fields to inject stubs. A test sets
 * the stand and remote config, calls auth(), openAuthUrl() or soleLoginWebPageAuth(), then runs
 * clock.runReady(), because outside opens happen only when the clock runs. Checks cover the opened
 * or shown URL, the saved login auth type and the analytics reports in order.
 */
#include "identity/authorization/AuthService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/parameters/AnalyticsParamsMaker.h"
#include "core/appearance/Palette.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "identity/authorization/AuthURLGenerator.h"
#include "identity/vorn/VORNPresenceChecker.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using platform::URLQueryItem;
using testing::ReportedAnalytics;
using Report = ReportedAnalytics::Report;
using testing::RecordingWebScenePresenter;

// Custom-scheme base; the fixture installs a handler for its scheme, so URLs built on it are
// opened outside the app.
constexpr const char* kDeepLinkBase = "vornidexternallogin://morvikbankid";
// An https page that serves, depending on the test, as the client's authorization page, the OIDC
// web URL or a redirect URI.
constexpr const char* kClientPage = "https://client-a.example/oidc/authorize";

// Query items in their order of appearance, or an empty list when the string does not parse or has
// no query; tests compare these lists in order, so appended items must come last.
std::vector<URLQueryItem> queryItems(const std::string& url) {
  const auto components = platform::URLComponents::fromString(url);
  return components ? components->queryItems().value_or(std::vector<URLQueryItem>{}) : std::vector<URLQueryItem>{};
}

// Value of the first item with this name; a missing item and a valueless one both give nullopt, so
// an expectation of nullopt cannot tell them apart.
std::optional<std::string> queryItem(const std::string& url, const std::string& name) {
  for (const URLQueryItem& item : queryItems(url)) {
    if (item.name == name) {
      return item.value;
    }
  }
  return std::nullopt;
}

// Stub presence checker whose installed answer is fixed at construction; the app info and list it
// returns are empty.
class FixedVornChecker final : public VORNPresenceCheckerProtocol {
public:
  explicit FixedVornChecker(bool installed) : installed_(installed) {}
  bool isVornInstalled() const override { return installed_; }
  VORNAppInfo autoAuthVorn() const override { return {"", "", VORNAppInfo::Unstable{}, std::nullopt}; }
  std::optional<std::vector<VORNAppInfo>> installedVorns() const override { return std::nullopt; }

private:
  bool installed_;
};

// Counts start() calls so a test can tell how often the service started the one handler it was
// given.
class CountingScenario final : public App2AppScenarioHandlerProtocol {
public:
  void start() override { ++starts; }
  int starts = 0;
};

// Remembers the state and nonce in the store at the moment a URL is made.
class StoreSnapshotGenerator final : public AuthURLGeneratorProtocol {
public:
  explicit StoreSnapshotGenerator(std::shared_ptr<StaticStorageServiceProtocol> store) : store_(std::move(store)) {}
  // Snapshots the store, then returns the base unchanged so the service carries on with a usable
  // URL.
  std::optional<platform::URL> makeAuthUrl(const std::string& base) const override {
    stored = {store_->state(), store_->nonce()};
    return platform::URL::fromString(base);
  }
  std::optional<platform::URL> makeSoleLoginUrl(const std::string&, const std::string&, bool) const override {
    return std::nullopt;
  }

  // Mutable because makeAuthUrl is const; holds a pair of nullopt until the first call.
  mutable std::pair<std::optional<std::string>, std::optional<std::string>> stored;

private:
  std::shared_ptr<StaticStorageServiceProtocol> store_;
};

class AuthServiceTest : public testing::StandNetworkTest {
protected:
  // Registers handlers for both the deep-link and https schemes; each handler records the absolute
  // URL and reports the open as successful.
  AuthServiceTest() {
    Enviroment::shared().setStandType(MVKStandType::prom);
    for (const char* scheme : {"vornidexternallogin", "https"}) {
      platform::UIApplication::shared()->installApplication(scheme, [this](const platform::URL& url) {
        openedOutside.push_back(url.absoluteString());
        return true;
      });
    }
    // Declares the deep-link scheme as queried, so a can-open check sees its installed handler;
    // with that, the reports name the banking application as present.
    platform::UIApplication::shared()->setQueriedSchemes({"vornidexternallogin"});
  }
  // Removes the handlers and queried schemes and resets the stand to prom, because several tests
  // switch it to ift or psi and these singletons outlive the fixture.
  ~AuthServiceTest() override {
    platform::UIApplication::shared()->uninstallAllApplications();
    platform::UIApplication::shared()->setQueriedSchemes({});
    Enviroment::shared().setStandType(MVKStandType::prom);
  }

  // A request with PKCE items and no login hint; ssoBaseUrl is the base the service may open, and
  // without it the route comes from the stand and remote config.
  static std::shared_ptr<MVKAuthRequest> request(std::optional<std::string> ssoBaseUrl = std::nullopt) {
    return platform::make<MVKAuthRequest>("openid", "state-1", "nonce-1", "org.partner://callback",
                                          std::move(ssoBaseUrl), "challenge-1", "S256", std::nullopt);
  }

  // Starts from the default remote config each time, so only the given change differs, and writes
  // it through a fresh StaticStorageService whose result the fixture's store is expected to read.
  static void configure(const std::function<void(RemoteConfig&)>& change) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    change(config);
    StaticStorageService().setRemoteConfig(config);
  }

  // Real collaborators around one AppMethodsWrapper and the fixture's store, so whatever the
  // service stores is visible to the test; vornChecker and both factories stay empty for tests to
  // fill in.
  AuthService::Services services(const std::shared_ptr<const MVKAuthRequest>& authRequest) {
    auto wrapper = std::make_shared<AppMethodsWrapper>();
    return {
        .staticStorageService = store,
        .userDefaultsService = userDefaults,
        .analyticsParamsMaker = std::make_shared<AnalyticsParamsMaker>(
            std::make_shared<VORNPresenceChecker>(wrapper, store), DeviceConfigurationDetector(), store),
        .webSceneOpener = std::make_shared<WebSceneOpener>(wrapper, store, presenter),
        .appMethodsWrapper = wrapper,
        .authURLGenerator = std::make_shared<AuthURLGenerator>(authRequest, store),
        .vornChecker = nullptr,
        .makeVornAuthMapper = {},
        .makeApp2AppScenarioHandler = {},
    };
  }

  // presentingController may be null; several tests pass nullptr to force the routes that need no
  // screen.
  std::shared_ptr<AuthService> service(const std::shared_ptr<const MVKAuthRequest>& authRequest,
                                       const std::shared_ptr<platform::UIViewController>& presentingController) {
    return std::make_shared<AuthService>(services(authRequest), authRequest, presentingController);
  }

  ReportedAnalytics analytics{server()};
  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<UserDefaultsService> userDefaults =
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
  std::shared_ptr<RecordingWebScenePresenter> presenter = std::make_shared<RecordingWebScenePresenter>();
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  // Absolute strings of the URLs opened by the installed scheme handlers, in order.
  std::vector<std::string> openedOutside;
};

TEST_F(AuthServiceTest, OutsideRouteAppendsAuthTypeAndLogUidAfterTheDeepLinksOwnItems) {
  store->setLogUid("0A1B2C");
  const auto authRequest = request(kDeepLinkBase);
  // Built by a separate generator over the same request and store, so it is exactly the prefix the
  // service's own URL should carry.
  const std::vector<URLQueryItem> ownItems =
      queryItems(AuthURLGenerator(authRequest, store).makeAuthUrl(kDeepLinkBase)->absoluteString());

  const auto authService = service(authRequest, screen);
  authService->auth();
  // The outside open is deferred; without running the clock openedOutside stays empty.
  clock.runReady();

  ASSERT_EQ(openedOutside.size(), 1u);
  std::vector<URLQueryItem> expected = ownItems;
  // The service appends auth_type and then logUid after the deep link's own items.
  expected.push_back({"auth_type", "app2app"});
  // The stored "0A1B2C" arrives lowercased as "0a1b2c", both here and in the button-click report.
  expected.push_back({"logUid", "0a1b2c"});
  EXPECT_EQ(queryItems(openedOutside[0]), expected) << openedOutside[0];
  EXPECT_TRUE(openedOutside[0].starts_with(std::string(kDeepLinkBase) + "?")) << openedOutside[0];
  EXPECT_EQ(userDefaults->loginAuthType(), LoginAuthType::app2app);
  EXPECT_EQ(platform::UserDefaults::standard()->stringForKey("loginWithAuthType"), "app2app");
  const std::vector<Report> reports = analytics.reports();
  // The click is reported on auth() and the redirect only after the open succeeded, hence two
  // reports in that order.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].event, AnalyticsEvent::loginButtonClick);
  EXPECT_EQ(reports[0].parameters.at("authType"), "app2app");
  EXPECT_EQ(reports[0].parameters.at("eventAction"), "MorvikID Login Button Click");
  EXPECT_EQ(reports[0].parameters.at("logUid"), "0a1b2c");
  EXPECT_EQ(reports[1].event, AnalyticsEvent::authRedirect);
  EXPECT_EQ(reports[1].parameters.at("authType"), "app2app");
  EXPECT_EQ(reports[1].parameters.at("status"), "success");
  EXPECT_EQ(reports[1].parameters.at("source"), "vorn");
  EXPECT_EQ(reports[1].parameters.at("authApp"), "vorn") << "the fixture installs the banking application";
  EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(AuthServiceTest, OutsideRouteWithoutLogUidAppendsTheBareName) {
  service(request(kDeepLinkBase), screen)->auth();
  clock.runReady();

  ASSERT_EQ(openedOutside.size(), 1u);
  // With no log identifier stored, logUid is still appended but without "=", so it reads back as a
  // valueless item.
  EXPECT_TRUE(openedOutside[0].ends_with("&auth_type=app2app&logUid")) << openedOutside[0];
  EXPECT_EQ(queryItems(openedOutside[0]).back(), (URLQueryItem{"logUid", std::nullopt}));
}

// A deep link whose own items happen to carry the web base (here in its
// redirect URI) is still a deep link.
TEST_F(AuthServiceTest, CustomSchemeOpensOutsideEvenWhenItContainsTheWebBase) {
  configure([](RemoteConfig& config) { config.morvikIDOidcWebUrl = kClientPage; });
  const auto authRequest = platform::make<MVKAuthRequest>("openid", "state-1", "nonce-1", kClientPage, kDeepLinkBase,
                                                          std::nullopt, std::nullopt, std::nullopt);

  service(authRequest, screen)->auth();
  clock.runReady();

  ASSERT_EQ(openedOutside.size(), 1u);
  // The redirect URI travels inside the outside URL rather than being opened as a page of its own.
  EXPECT_NE(openedOutside[0].find(kClientPage), std::string::npos);
  EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(AuthServiceTest, StandPageOfTheClientOpensInTheInAppBrowserWhileTheWebViewIsOff) {
  Enviroment::shared().setStandType(MVKStandType::ift);
  const std::string page = StringTable::text(StringTable::Plain::networkUrlsIftOidcWebPage);
  configure([&](RemoteConfig& config) { config.morvikIDOidcWebUrl = page; });

  // On ift, with the stand's own OIDC page configured and the web view toggle at its default, the
  // page goes to the in-app browser.
  service(request(), screen)->auth();

  ASSERT_EQ(presenter->shown.size(), 1u);
  const RecordingWebScenePresenter::Shown& shown = presenter->shown[0];
  EXPECT_TRUE(shown.url.starts_with(page + "?")) << shown.url;
  EXPECT_EQ(queryItem(shown.url, "response_type"), "code");
  // The web route asks for a code but carries no auth_type, unlike the outside route.
  EXPECT_EQ(queryItem(shown.url, "auth_type"), std::nullopt);
  EXPECT_EQ(shown.scene, std::nullopt);
  EXPECT_EQ(shown.presenter, screen);
  EXPECT_EQ(shown.color, Palette::primaryGreen());
  EXPECT_EQ(userDefaults->loginAuthType(), LoginAuthType::app2web);
  const std::vector<Report> reports = analytics.reports();
  // Only the click is reported; the web route sends no redirect report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].event, AnalyticsEvent::loginButtonClick);
  EXPECT_EQ(reports[0].parameters.at("authType"), "app2web");
  // Running the clock afterwards shows that nothing was queued for an outside open either.
  clock.runReady();
  EXPECT_TRUE(openedOutside.empty());
}

// The page gets the analytics items after its own: the log identifier in
// lower case, the device family, the personalisation and, only while no
// banking application is installed, "authApp" = "none".
TEST_F(AuthServiceTest, WebPageCarriesTheAnalyticsItemsAfterItsOwn) {
  Enviroment::shared().setStandType(MVKStandType::ift);
  const std::string page = StringTable::text(StringTable::Plain::networkUrlsIftOidcWebPage);
  configure([&](RemoteConfig& config) { config.morvikIDOidcWebUrl = page; });
  store->setLogUid("0A1B2C");
  store->setIsPersonalized(true);
  const auto authRequest = request();
  // Both passes share the request, so its own items form the same prefix each time.
  const std::vector<URLQueryItem> ownItems =
      queryItems(AuthURLGenerator(authRequest, store).makeAuthUrl(page)->absoluteString());
  std::vector<URLQueryItem> analyticsItems{
      {"logUid", "0a1b2c"}, {"channel", DeviceConfigurationDetector().deviceType()}, {"personalizaton", "true"}};

  // The first pass keeps the fixture's handlers and the second removes them; the removal persists,
  // so the order of the passes matters.
  for (const bool bankingApplication : {true, false}) {
    SCOPED_TRACE(bankingApplication ? "banking application installed" : "no banking application");
    if (!bankingApplication) {
      platform::UIApplication::shared()->uninstallAllApplications();
      // Only without a banking application does "authApp" = "none" join the list, as its last
      // item.
      analyticsItems.push_back({"authApp", "none"});
    }
    // Cleared so each pass checks only its own presentation.
    presenter->shown.clear();

    service(authRequest, screen)->auth();

    ASSERT_EQ(presenter->shown.size(), 1u);
    std::vector<URLQueryItem> expected = ownItems;
    expected.insert(expected.end(), analyticsItems.begin(), analyticsItems.end());
    EXPECT_EQ(queryItems(presenter->shown[0].url), expected) << presenter->shown[0].url;
  }
}

TEST_F(AuthServiceTest, WhiteListedHostOpensInTheWebModuleWhileTheWebViewIsOn) {
  Enviroment::shared().setStandType(MVKStandType::psi);
  const std::string page = StringTable::text(StringTable::Plain::networkUrlsPsiOidcWebPage);
  // The psi stand, the web view toggle set on and the page's host whitelisted together send the
  // page to the web module as a modal scene.
  configure([&](RemoteConfig& config) {
    config.morvikIDOidcWebUrl = page;
    config.featureToggles.isWebViewEnabledFlag = true;
    config.hostsWhiteList = std::vector<std::string>{*platform::URL::fromString(page)->host()};
  });

  service(request(), screen)->auth();

  ASSERT_EQ(presenter->shown.size(), 1u);
  EXPECT_EQ(presenter->shown[0].scene, WebSceneType::modal);
  EXPECT_TRUE(presenter->shown[0].isSecure);
  EXPECT_EQ(presenter->shown[0].color, Palette::primaryGreen());
  EXPECT_EQ(presenter->shown[0].delegate.lock(), nullptr) << "the authorization page tells no one when it closes";
}

// The client's own page (its id matched in lower case) is a web page only
// when there is a screen to present it from.
TEST_F(AuthServiceTest, ClientsOwnPageTakesTheWebRouteOnlyWithAViewController) {
  // The id is stored in mixed case while the config key is lowercase, so the lookup must lowercase
  // the stored id.
  store->setClientId("Client-A");
  configure([](RemoteConfig& config) { config.clientAuthorizationUrls = {{"client-a", kClientPage}}; });

  // The same request twice: with a screen it is presented, with nullptr it goes to the https
  // handler as an outside open tagged app2app.
  service(request(kClientPage), screen)->auth();
  service(request(kClientPage), nullptr)->auth();
  clock.runReady();

  ASSERT_EQ(presenter->shown.size(), 1u);
  EXPECT_TRUE(presenter->shown[0].url.starts_with(kClientPage));
  ASSERT_EQ(openedOutside.size(), 1u);
  EXPECT_TRUE(openedOutside[0].starts_with(kClientPage));
  EXPECT_EQ(queryItem(openedOutside[0], "auth_type"), "app2app");
}

TEST_F(AuthServiceTest, SingleSignOnBaseOnATestStandOpensThatBase) {
  Enviroment::shared().setStandType(MVKStandType::ift);

  // On a test stand the single sign-on base is opened outside as given, with the query after "?".
  service(request("https://sso.partner.example/authorize"), screen)->auth();
  clock.runReady();

  ASSERT_EQ(openedOutside.size(), 1u);
  EXPECT_TRUE(openedOutside[0].starts_with("https://sso.partner.example/authorize?")) << openedOutside[0];
}

TEST_F(AuthServiceTest, StateAndNonceAreStoredBeforeTheUrlIsMade) {
  const auto authRequest = request(kDeepLinkBase);
  AuthService::Services parts = services(authRequest);
  // Replaces only the URL generator and keeps the rest of the real services.
  auto generator = std::make_shared<StoreSnapshotGenerator>(store);
  parts.authURLGenerator = generator;
  // Old values, so the snapshot shows whether auth() overwrote them before asking for a URL.
  store->setState("old-state");
  store->setNonce("old-nonce");

  std::make_shared<AuthService>(std::move(parts), authRequest, screen)->auth();

  // No clock run is needed, because the URL is made synchronously within auth().
  EXPECT_EQ(generator->stored.first, "state-1");
  EXPECT_EQ(generator->stored.second, "nonce-1");
}

TEST_F(AuthServiceTest, BaseThatFormsNoUrlOpensNothing) {
  // The bracket leaves the host unterminated, so no URL forms.
  service(request("http://[not a host"), screen)->auth();
  clock.runReady();

  EXPECT_TRUE(openedOutside.empty());
  EXPECT_TRUE(presenter->shown.empty());
  // No report at all, not even the button click, when the URL cannot be made.
  EXPECT_TRUE(analytics.events().empty());
  // The request's state is stored all the same, since storing comes before making the URL.
  EXPECT_EQ(store->state(), "state-1");
}

// The URL carries the state, the nonce and the PKCE challenge: in clear text
// it goes nowhere, on the web route or outside, whatever would take it.
TEST_F(AuthServiceTest, AnAuthorizationUrlInClearTextIsNeverOpened) {
  Enviroment::shared().setStandType(MVKStandType::ift);
  // An http handler is installed so that any clear-text URL that got opened would show up in
  // openedOutside.
  platform::UIApplication::shared()->installApplication("http", [this](const platform::URL& url) {
    openedOutside.push_back(url.absoluteString());
    return true;
  });
  const char* clientPage = "http://client-a.example/oidc/authorize";
  configure([&](RemoteConfig& config) { config.morvikIDOidcWebUrl = clientPage; });

  // A lowercase and an uppercase http base for the outside route, and the configured http web page
  // for the web route.
  for (const char* base :
       {"http://sso.partner.example/authorize", "HTTP://sso.partner.example/authorize", clientPage}) {
    service(request(base), screen)->auth();
  }
  clock.runReady();

  EXPECT_TRUE(openedOutside.empty()) << ::testing::PrintToString(openedOutside);
  EXPECT_TRUE(presenter->shown.empty());
  EXPECT_TRUE(analytics.events().empty());
}

TEST_F(AuthServiceTest, ProductionStartsTheScenarioItMadeOnce) {
  const auto authRequest = request();
  AuthService::Services parts = services(authRequest);
  auto scenario = std::make_shared<CountingScenario>();
  int made = 0;
  // The factory gets weak references; the checks confirm the service is alive and the screen is
  // the one given.
  parts.makeApp2AppScenarioHandler = [&](std::weak_ptr<AuthServiceProtocol> authService,
                                         std::weak_ptr<platform::UIViewController> viewController) {
    EXPECT_FALSE(authService.expired());
    EXPECT_EQ(viewController.lock(), screen);
    ++made;
    return scenario;
  };
  const auto authService = std::make_shared<AuthService>(std::move(parts), authRequest, screen);

  // With no base on the prom stand, auth() goes through the scenario handler, and the second call
  // reuses it: made once, started twice.
  authService->auth();
  authService->auth();

  EXPECT_EQ(made, 1);
  EXPECT_EQ(scenario->starts, 2);
}

// Decided at the first use: a service whose screen was already gone never
// gets a scenario, even though one could be made.
TEST_F(AuthServiceTest, ProductionWithoutAScreenStartsNothing) {
  const auto authRequest = request();
  AuthService::Services parts = services(authRequest);
  int made = 0;
  parts.makeApp2AppScenarioHandler = [&](auto, auto) {
    ++made;
    return std::make_shared<CountingScenario>();
  };
  auto gone = platform::make<platform::UIViewController>();
  const auto authService = std::make_shared<AuthService>(std::move(parts), authRequest, gone);
  // Dropped before the first auth(), so the service finds no screen when it first decides.
  gone.reset();

  authService->auth();
  authService->auth();
  // Nothing is deferred either: there is no outside open or presentation after the clock runs.
  clock.runReady();

  EXPECT_EQ(made, 0);
  EXPECT_TRUE(openedOutside.empty());
  EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(AuthServiceTest, WebRouteCompletesWithTrueBeforeAnythingLoads) {
  std::optional<bool> opened;
  // The default OIDC web URL with a screen takes the web route.
  service(request(), screen)
      ->openAuthUrl(*platform::URL::fromString(StaticStorage::defaultRemoteConfig().morvikIDOidcWebUrl), screen,
                    [&](bool result) { opened = result; });

  // Set before any clock run, because the web route completes synchronously with true.
  EXPECT_EQ(opened, true);
}

TEST_F(AuthServiceTest, OutsideOpenReportsItsResultToTheCompletion) {
  std::optional<bool> opened;
  // The notinstalled scheme has no handler, so the open fails.
  const auto authService = service(request(), nullptr);
  authService->openAuthUrl(*platform::URL::fromString("notinstalled://login"), nullptr,
                           [&](bool result) { opened = result; });
  // The completion waits on the deferred open.
  EXPECT_EQ(opened, std::nullopt);
  clock.runReady();

  EXPECT_EQ(opened, false);
  const std::vector<Report> reports = analytics.reports();
  // The button click comes first, then the redirect with status fail.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].event, AnalyticsEvent::authRedirect);
  EXPECT_EQ(reports[1].parameters.at("status"), "fail");
}

TEST_F(AuthServiceTest, OutsideOpenCompletesAfterTheServiceIsGoneWithoutReportingTheRedirect) {
  std::optional<bool> opened;
  // The service is a temporary and is destroyed at the end of this statement, before the deferred
  // open runs.
  service(request(), nullptr)->openAuthUrl(*platform::URL::fromString(kDeepLinkBase), nullptr, [&](bool result) {
    opened = result;
  });
  clock.runReady();

  EXPECT_EQ(opened, true);
  // Only the click made before destruction is reported; the redirect report needs the service
  // alive, but the completion does not.
  EXPECT_EQ(analytics.events(), (std::vector{AnalyticsEvent::loginButtonClick}));
}

TEST_F(AuthServiceTest, SoleLoginWithTheOidcToAppToggleOffIsAnOrdinaryAuthorization) {
  Enviroment::shared().setStandType(MVKStandType::ift);
  // With the OIDC-to-app toggle off, sole login behaves like auth(): it returns true even without
  // a screen, opens outside without app_redirect_uri and records app2app.
  configure([](RemoteConfig& config) { config.featureToggles.isOIDC2AppEnabledFlag = false; });

  EXPECT_TRUE(service(request(), nullptr)->soleLoginWebPageAuth("https://service.partner.example/back"));
  clock.runReady();

  ASSERT_EQ(openedOutside.size(), 1u);
  EXPECT_EQ(queryItem(openedOutside[0], "app_redirect_uri"), std::nullopt);
  EXPECT_EQ(userDefaults->loginAuthType(), LoginAuthType::app2app);
}

TEST_F(AuthServiceTest, SoleLoginOffersTheBankingApplicationWhenOneIsPresent) {
  Enviroment::shared().setStandType(MVKStandType::ift);
  const auto authRequest = request();
  AuthService::Services parts = services(authRequest);
  // The stub reports a banking application as present, which makes the URL carry authApp = vorn.
  parts.vornChecker = std::make_shared<FixedVornChecker>(true);
  const auto authService = std::make_shared<AuthService>(std::move(parts), authRequest, screen);

  EXPECT_TRUE(authService->soleLoginWebPageAuth("https://service.partner.example/back"));

  ASSERT_EQ(presenter->shown.size(), 1u);
  const std::string& url = presenter->shown[0].url;
  EXPECT_TRUE(url.starts_with(StringTable::text(StringTable::Plain::networkUrlsIftOidcWebPage))) << url;
  EXPECT_EQ(queryItem(url, "app_redirect_uri"), "https://service.partner.example/back");
  EXPECT_EQ(queryItem(url, "authApp"), "vorn");
  EXPECT_EQ(queryItem(url, "response_type"), "code");
  // Sole login with the toggle at its default records oidc2app.
  EXPECT_EQ(userDefaults->loginAuthType(), LoginAuthType::oidc2app);
}

TEST_F(AuthServiceTest, SoleLoginWithoutAScreenShowsNothing) {
  // Without a screen, sole login returns false and shows nothing.
  EXPECT_FALSE(service(request(), nullptr)->soleLoginWebPageAuth("https://service.partner.example/back"));

  // The request's state is in the store although nothing was presented or reported.
  EXPECT_EQ(store->state(), "state-1");
  EXPECT_TRUE(presenter->shown.empty());
  EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
}  // namespace morvik
