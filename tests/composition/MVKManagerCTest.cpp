// The C interface, driven from a C translation unit (CHost.c) as a host
// written in C would drive it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIViewController.h"
#include "tests/composition/CHost.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::ReportedAnalytics;

// Returns true when at least one collected text holds part as a substring. An empty texts vector
// gives false.
bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
  return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// Each test starts with two things in place. The remote-config route answers with a non-empty
// dynamicVORNSchemasList. An external application is registered for the vornidexternallogin
// scheme; it records every URL it is asked to open and reports the open as handled.
class MVKManagerCTest : public testing::StandNetworkTest {
protected:
  MVKManagerCTest() {
    // waitForTheFetch watches for the non-empty list in this answer, so a test that configures the
    // SDK can tell when its configuration fetch has landed in storage.
    server().answer("/mobile/config.json", FixtureAnswer::json(200, R"({"dynamicVORNSchemasList":["fetched"]})"));
    // Returning true makes the open count as accepted. openedOutside is what the authorization
    // tests read afterwards.
    platform::UIApplication::shared()->installApplication("vornidexternallogin", [this](const platform::URL& url) {
      openedOutside.push_back(url.absoluteString());
      return true;
    });
  }
  // Removing the registered applications keeps a scheme installed for one test from receiving
  // opens in the next one.
  ~MVKManagerCTest() override { platform::UIApplication::shared()->uninstallAllApplications(); }

  // Pumps the test clock until the stored remote config shows the fetched list. Tests that trigger
  // a configuration call this so the fetch finishes inside the test rather than after it.
  void waitForTheFetch() {
    clock.pumpUntil([&] { return !store.remoteConfig().dynamicVORNSchemasList.empty(); });
  }

  // The C functions take an opaque MVKViewController pointer, so the shared screen's raw pointer
  // is reinterpreted as that type. The handle is only valid while the fixture still holds screen.
  MVKViewController* cScreen() const { return reinterpret_cast<MVKViewController*>(screen.get()); }

  ReportedAnalytics analytics{server()};
  StaticStorageService store;
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  std::vector<std::string> openedOutside;
};

TEST_F(MVKManagerCTest, VersionSymbolsAreReadableFromC) {
  EXPECT_EQ(cHostVersionNumber(), 1.0);
  EXPECT_STREQ(cHostVersionString(), "@(#)PROGRAM:MorvikIdSDK  PROJECT:MorvikIdSDK-1\n");
}

TEST_F(MVKManagerCTest, ConfigurationFromCSetsTheStandClientAndLook) {
  // The stand is set to prom first, so an ift result afterwards can only come from the C
  // configuration call with stand argument 1.
  Enviroment::shared().setStandType(MVKStandType::prom);

  cHostConfigures("c-client", 1);

  EXPECT_EQ(Enviroment::shared().standType(), MVKStandType::ift);
  EXPECT_EQ(store.clientId(), "c-client");
  EXPECT_EQ(store.partnerProfileUrl(), "https://chost.example/profile");
  EXPECT_EQ(store.uiPreferences()->appName(), "C Shop");
  EXPECT_TRUE(store.uiPreferences()->themeColorLight()->isEqual(*platform::UIColor::withRed(1, 0, 0, 1)));
  // The configuration starts a remote-config fetch; waiting for it keeps that fetch from outliving
  // the test.
  waitForTheFetch();
}

TEST_F(MVKManagerCTest, StandOutsideItsCasesChangesNothingAndIsLogged) {
  store.setClientId("kept-client");
  // -1, 5 and 99 all lie outside the stand cases. Each value gets its own capture, so the "no
  // stand <n>" diagnostic is checked for that value alone.
  for (const int stand : {-1, 5, 99}) {
    testing::DiagnosticCapture diagnostics;

    cHostConfigures("other-client", stand);

    EXPECT_TRUE(anyContains(diagnostics.texts(), "no stand " + std::to_string(stand))) << stand;
  }
  // After the three refused calls, the stand is still ift, the client id is kept and the app name
  // is unchanged. Running the ready work and then finding no request shows that a refused
  // configuration starts no fetch.
  EXPECT_EQ(Enviroment::shared().standType(), MVKStandType::ift);
  EXPECT_EQ(store.clientId(), "kept-client");
  EXPECT_NE(store.uiPreferences()->appName(), "C Shop");
  clock.runReady();
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(MVKManagerCTest, PreferencesFromCTakeTheirDefaultsWhereNull) {
  // The C host passes an app name and the error-on-main flag. The dark colour comes out as 0, 0,
  // 1, 1, and the medium font comes out null because no font face has the requested name.
  cHostConfiguresWithPreferences("c-client", "C Market", true);

  const std::shared_ptr<MVKUIPreferences> preferences = store.uiPreferences();
  EXPECT_EQ(preferences->appName(), "C Market");
  EXPECT_TRUE(preferences->themeColorDark()->isEqual(*platform::UIColor::withRed(0, 0, 1, 1)));
  EXPECT_TRUE(preferences->isShowErrorOnMain());
  EXPECT_EQ(preferences->mediumFont(), nullptr) << "no face has that name";
  waitForTheFetch();
}

TEST_F(MVKManagerCTest, IdentifiersFromC) {
  cHostSetsIdentifiers("c-client", "c-user");

  EXPECT_EQ(store.clientId(), "c-client");
  EXPECT_EQ(store.userId(), "c-user");
}

TEST_F(MVKManagerCTest, AuthorizationAndCallbackFromC) {
  // The authorization asks the system to open the external scheme. runReady lets that queued open
  // run before openedOutside is read.
  cHostAuthorizes(cScreen(), "vornidexternallogin://morvikbankid");
  clock.runReady();

  ASSERT_EQ(openedOutside.size(), 1u);
  // The opened URL's query must carry the state and challenge the C host supplied. value() assumes
  // the URL has a query.
  const auto items = platform::URLComponents::fromString(openedOutside[0])->queryItems().value();
  EXPECT_NE(std::ranges::find(items, platform::URLQueryItem{"state", "c-state"}), items.end());
  EXPECT_NE(std::ranges::find(items, platform::URLQueryItem{"code_challenge", "c-challenge"}), items.end());

  // Value-initialised, so the counters start at 0 and the flags false before the callback reader
  // fills the record.
  CHostRecord record{};
  // The callback's state equals the state stored by the authorization above. That makes the
  // response succeed and carry the nonce saved with it.
  cHostReadsTheCallback("org.chost://callback?code=c-code&state=c-state", &record);

  EXPECT_EQ(record.responseCalls, 1);
  EXPECT_TRUE(record.response.isSuccess);
  EXPECT_STREQ(record.nonce, "c-nonce");
  EXPECT_STREQ(record.state, "c-state");
  EXPECT_STREQ(record.authCode, "c-code");
  EXPECT_FALSE(record.hasError);
}

TEST_F(MVKManagerCTest, CallbackAfterARestartFailsWithInvalidState) {
  // No authorization ran in this test, so no state is stored. The same callback as in the test
  // above therefore yields one failing response with invalid_state, as it would after a restart
  // lost the login in progress.
  CHostRecord record{};

  cHostReadsTheCallback("org.chost://callback?code=c-code&state=c-state", &record);

  EXPECT_EQ(record.responseCalls, 1);
  EXPECT_FALSE(record.response.isSuccess);
  EXPECT_STREQ(record.error, "invalid_state");
}

// A C text ends at its first NUL: "c%00forged" would reach the host as "c".
TEST_F(MVKManagerCTest, ACallbackWhoseItemsHoldANulIsRefused) {
  // A login in progress is stored so a NUL refusal can be told apart from a state mismatch; the
  // stored state is checked unchanged afterwards.
  store.setState("c-state");
  store.setNonce("c-nonce");
  testing::DiagnosticCapture diagnostics;
  CHostRecord record{};

  // %00 decodes to NUL. The first call places it in the code item and the second in the error
  // item, so both items are covered.
  cHostReadsTheCallback("org.chost://callback?code=c%00forged&state=c-state", &record);
  cHostReadsTheCallback("org.chost://callback?code=c-code&state=c-state&error=e%00", &record);

  // Neither call reaches the response callback or sends analytics; each one only leaves a
  // diagnostic mentioning NUL.
  EXPECT_EQ(record.responseCalls, 0);
  EXPECT_EQ(store.state(), "c-state") << "the login in progress is left as it was";
  EXPECT_TRUE(anyContains(diagnostics.texts(), "NUL"));
  EXPECT_TRUE(analytics.events().empty());
}

TEST_F(MVKManagerCTest, RefusedCallsChangeNothing) {
  testing::DiagnosticCapture diagnostics;
  CHostRecord record{};

  // Each of the six calls gets an input the C layer refuses: no state, a text that is not a URL,
  // one of the three numeric arguments out of range in turn, and a null service name.
  cHostAuthorizesWithoutState(cScreen());
  cHostReadsTheCallback("not a url", &record);
  cHostReportsOtherLogin(12, 0, 0);
  cHostReportsOtherLogin(0, 3, 0);
  cHostReportsOtherLogin(0, 0, -1);
  cHostReportsOtherLoginByName(nullptr, 0, 0);
  clock.runReady();

  EXPECT_TRUE(openedOutside.empty());
  EXPECT_EQ(store.state(), std::nullopt);
  EXPECT_EQ(record.responseCalls, 0);
  EXPECT_TRUE(analytics.events().empty());
  // Exactly six "refused" diagnostics are expected, one for each call, and nothing is opened,
  // stored, answered or reported.
  EXPECT_EQ(std::ranges::count_if(diagnostics.texts(),
                                  [](const std::string& text) { return text.find("refused") != std::string::npos; }),
            6);
}

TEST_F(MVKManagerCTest, OtherLoginsFromC) {
  // Arguments 1, 0, 1 yield a successful login by a new user. The named call with 2, 2 yields
  // "null" for both the success and the new-user fields.
  cHostReportsOtherLogin(1, 0, 1);
  cHostReportsOtherLoginByName("Partner ID", 2, 2);

  const std::vector<ReportedAnalytics::Report> reports = analytics.reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].parameters.at("authService"), "Google");
  EXPECT_EQ(reports[0].parameters.at("isSuccessAuth"), "true");
  EXPECT_EQ(reports[0].parameters.at("isUserNew"), "true");
  EXPECT_EQ(reports[1].parameters.at("authService"), "Partner ID");
  EXPECT_EQ(reports[1].parameters.at("isSuccessAuth"), "null");
  EXPECT_EQ(reports[1].parameters.at("isUserNew"), "null");
}

TEST_F(MVKManagerCTest, AutomaticAndWebPageOnlyLoginsFromC) {
  CHostRecord record{};

  // The automatic authorization calls back once without opening an application. The web-page-only
  // login with a null screen returns false. After these calls the stored state is "c-state".
  cHostAuthorizesAutomatically(&record);
  const bool shown = cHostLogsInOnTheWebPageOnly(nullptr, "https://service.chost.example/back");
  cHostKeepsASession("0a1b2c3d-0a1b-0a1b-0a1b-0a1b2c3d4e5f");
  clock.runReady();

  EXPECT_EQ(record.autoAuthCalls, 1);
  EXPECT_FALSE(record.applicationOpened);
  EXPECT_FALSE(shown);
  EXPECT_EQ(store.state(), "c-state");
}

}  // namespace
}  // namespace morvik
