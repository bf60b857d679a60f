/*
 * Checks the parameter maps the analytics maker builds for each event and the query items it
 * appends to the web authorization link. The fixture wires the maker to a fake banking-app checker
 * and a settings store, both held in shared pointers. A test changes the outcome by flipping
 * `installed` or writing to the store before it calls a maker method. Most expected maps are
 * formed by adding an event's own entries to the four common ones. The store reads static storage
 * that persists across tests, so the destructor resets it.
 */
#include "analytics/parameters/AnalyticsParamsMaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "tests/support/ScopedDeviceModel.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

// Every expected map carries this version string, made of "ios " followed by the project version
// macro; without a readable version only the prefix remains.
const std::string kSdkVersion = std::string("ios ") + MORVIK_PROJECT_VERSION;
// The same key as eventCategory's raw value, split so that the 'a' is not read into the hex
// escape.
const std::string kCategoryKey =
    "event_\xD1\x81"
    "ategory";

// Only `installed` changes between tests and it drives authApp ("vorn" or "none"); the other
// overrides return fixed empty answers.
class InstalledBankingApps final : public VORNPresenceCheckerProtocol {
public:
  bool isVornInstalled() const override { return installed; }
  VORNAppInfo autoAuthVorn() const override { return {"", "", VORNAppInfo::Stable{}, std::nullopt}; }
  std::optional<std::vector<VORNAppInfo>> installedVorns() const override { return std::nullopt; }

  bool installed = false;
};

// Hands back the style, height and width it was built with; the maker reports style 0 as "green"
// and style 1 as "white".
class ButtonSettings final : public LoginButtonSettingsProtocol {
public:
  ButtonSettings(int style, double height, double width) : style_(style), height_(height), width_(width) {}
  int colorStyleRawValue() const override { return style_; }
  double height() const override { return height_; }
  double width() const override { return width_; }

private:
  int style_;
  double height_;
  double width_;
};

// A host application named "Partner App" on a phone without a banking
// application; the settings store starts empty and is emptied again.
class AnalyticsParamsMakerTest : public testing::SdkTest {
protected:
  // The default bundle names the host "Partner App", which becomes partnerName; a subclass passes
  // other options to drop it.
  explicit AnalyticsParamsMakerTest(
      const testing::TestResourceBundleOptions& options = {.mainBundleInfo = {{"CFBundleName", "Partner App"}}})
      : SdkTest(options) {}

  // The store writes to static storage, so without this reset a client id, log id, personalisation
  // flag or button settings set in one test would reach the next.
  ~AnalyticsParamsMakerTest() override {
    store->setClientId(std::nullopt);
    store->setLogUid(std::nullopt);
    store->setIsPersonalized(false);
    store->setLoginButtonSettings(nullptr);
  }

  // The common parameters of this host with an empty settings store.
  static AnalyticsParameters common() {
    // What every event carries here; clientId and logUid are absent because the store starts
    // empty.
    return {
        {"sdkVersion", kSdkVersion}, {"channel", "iOSMobile"}, {"partnerName", "Partner App"}, {"TYPE_FRONT", "app"}};
  }
  // Adds an event's own entries to the four common ones to form a whole expected map.
  static AnalyticsParameters common(AnalyticsParameters own) {
    own.merge(common());
    return own;
  }

  std::shared_ptr<InstalledBankingApps> bankingApps = std::make_shared<InstalledBankingApps>();
  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  // Declared after the two pointers so that they exist when it is built; it shares them, so later
  // changes to either reach its results.
  AnalyticsParamsMaker maker{bankingApps, DeviceConfigurationDetector(), store};
};

TEST_F(AnalyticsParamsMakerTest, CommonParametersReplaceWhatTheCallerSent) {
  store->setClientId("partner-client");
  StaticStorage::logUid() = "0A1B2C";  // as if stored without the setter's lower-casing
  const std::string caller = "caller";

  // The caller sends a value for every common key plus a widget name.
  const AnalyticsParameters params = maker.personalCabinetParams({{AnalyticsEventParamKey::clientId, caller},
                                                                  {AnalyticsEventParamKey::partnerName, caller},
                                                                  {AnalyticsEventParamKey::channel, caller},
                                                                  {AnalyticsEventParamKey::sdkVersion, caller},
                                                                  {AnalyticsEventParamKey::logUid, caller},
                                                                  {AnalyticsEventParamKey::typeFront, caller},
                                                                  {AnalyticsEventParamKey::widgetName, caller}});

  // Only widget_name keeps the caller's value. The common keys, clientId and logUid come from the
  // host and store, with the log id lower-cased from "0A1B2C" to "0a1b2c". The cabinet event adds
  // authType "morvikID" and category "KYV".
  EXPECT_EQ(params, common({{"authType", "morvikID"},
                            {kCategoryKey, "KYV"},
                            {"widget_name", caller},
                            {"clientId", "partner-client"},
                            {"logUid", "0a1b2c"}}));
}

TEST_F(AnalyticsParamsMakerTest, WithoutClientIdAndLogUidTheirKeysAreLeftOutOrKeepTheCallersValue) {
  // With nothing stored the popup map has no clientId or logUid key, and authApp is "none" because
  // no banking app is installed.
  EXPECT_EQ(maker.authPopupParams(LoginAuthType::app2web), common({{"authType", "app2web"}, {"authApp", "none"}}));

  const AnalyticsParameters cabinet = maker.personalCabinetParams(
      {{AnalyticsEventParamKey::clientId, "caller-client"}, {AnalyticsEventParamKey::logUid, "Caller-Log"}});
  // With nothing stored the caller's values pass through untouched; "Caller-Log" keeps its
  // capitals, so lower-casing applies only to the stored log id.
  EXPECT_EQ(cabinet.at("clientId"), "caller-client");
  EXPECT_EQ(cabinet.at("logUid"), "Caller-Log");
}

TEST_F(AnalyticsParamsMakerTest, PersonalCabinetSkipsAbsentValuesAndLetsTheCallerSetItsOwnKeys) {
  // With no caller entries the cabinet event still gets its two defaults.
  EXPECT_EQ(maker.personalCabinetParams({}), common({{"authType", "morvikID"}, {kCategoryKey, "KYV"}}));
  // A caller's category replaces "KYV", an entry with no value is dropped rather than sent empty,
  // and any other key is kept.
  EXPECT_EQ(maker.personalCabinetParams({{AnalyticsEventParamKey::eventCategory, "Profile"},
                                         {AnalyticsEventParamKey::widgetTitle, std::nullopt},
                                         {AnalyticsEventParamKey::showType, "popup"}}),
            common({{"authType", "morvikID"}, {kCategoryKey, "Profile"}, {"show_type", "popup"}}));
}

TEST_F(AnalyticsParamsMakerTest, LoginButtonClickDescribesTheButtonLastShown) {
  // An installed banking app turns authApp to "vorn" and the stored flag turns personalView to
  // "1"; with no button settings stored, no colour or size keys appear.
  bankingApps->installed = true;
  store->setIsPersonalized(true);
  EXPECT_EQ(maker.loginButtonClickParams(LoginAuthType::app2app),
            common({{"eventAction", "MorvikID Login Button Click"},
                    {"personalView", "1"},
                    {"authType", "app2app"},
                    {"authApp", "vorn"}}));

  // Once settings are stored the click reports them: style 1 as "white", and sizes with at least
  // one decimal, so 48 becomes "48.0" while 343.5 stays as it is.
  store->setLoginButtonSettings(std::make_shared<ButtonSettings>(1, 48, 343.5));
  const AnalyticsParameters white = maker.loginButtonClickParams(LoginAuthType::oidc2app);
  EXPECT_EQ(white.at("colorView"), "white");
  EXPECT_EQ(white.at("heightView"), "48.0");
  EXPECT_EQ(white.at("widthView"), "343.5");
  EXPECT_EQ(white.at("authType"), "oidc2app");

  // Storing new settings changes the next click's colour, with style 0 giving "green".
  store->setLoginButtonSettings(std::make_shared<ButtonSettings>(0, 56, 320));
  EXPECT_EQ(maker.loginButtonClickParams(LoginAuthType::app2web).at("colorView"), "green");
}

TEST_F(AnalyticsParamsMakerTest, LoginShowDescribesTheButtonItIsGiven) {
  // Unlike the click, the show event describes the settings passed to it and carries no
  // eventAction; 30 prints as "30.0".
  EXPECT_EQ(maker.loginShowParams(ButtonSettings(0, 30, 127.5)), common({{"personalView", "0"},
                                                                         {"colorView", "green"},
                                                                         {"heightView", "30.0"},
                                                                         {"widthView", "127.5"},
                                                                         {"authApp", "none"}}));
  bankingApps->installed = true;
  store->setIsPersonalized(true);
  const AnalyticsParameters white = maker.loginShowParams(ButtonSettings(1, 48, 200));
  EXPECT_EQ(white.at("colorView"), "white");
  EXPECT_EQ(white.at("personalView"), "1");
  EXPECT_EQ(white.at("authApp"), "vorn");
}

TEST_F(AnalyticsParamsMakerTest, EachEventCarriesItsOwnParameters) {
  // The versions reason is sent under its raw value "version".
  EXPECT_EQ(maker.loginBlockedParams(MorvikIDButtonHideReason::versions),
            common({{"eventAction", "MorvikID Login Blocked"}, {"reason", "version"}, {"authApp", "none"}}));
  // The first argument is reported as widthView and the second as measuredWidthView.
  EXPECT_EQ(maker.wrongButtonSizeParams(200, 251.25), common({{"eventAction", "MorvikID Wrong Button Size"},
                                                              {"measuredWidthView", "251.25"},
                                                              {"widthView", "200.0"},
                                                              {"authApp", "none"}}));
  // A false outcome gives status "fail"; source names "vorn" even though authApp, which follows
  // the installed check, is "none".
  EXPECT_EQ(maker.authRedirectParams(LoginAuthType::app2app, false),
            common({{"authType", "app2app"}, {"status", "fail"}, {"source", "vorn"}, {"authApp", "none"}}));
  EXPECT_EQ(maker.appChoiceParams("stable"),
            common({{"personalView", "0"}, {"vornType", "stable"}, {"authApp", "none"}}));
  // Without an app type the vornType key is left out.
  EXPECT_EQ(maker.appChoiceParams(std::nullopt), common({{"personalView", "0"}, {"authApp", "none"}}));
}

TEST_F(AnalyticsParamsMakerTest, AuthResultReportsTheOutcomeAndAnyError) {
  // The two responses differ only in the outcome flag, the code and the error text.
  const auto success = platform::make<MVKAuthResponse>(true, "nonce", "state", "code", std::nullopt, std::nullopt);
  const auto failure =
      platform::make<MVKAuthResponse>(false, "nonce", "state", std::nullopt, std::nullopt, "access_denied");

  EXPECT_EQ(maker.authResultParams(*success),
            common({{"personalView", "0"}, {"result", "success"}, {"authApp", "none"}}));
  // Only the failure carries errorDescription, which holds the response's error text.
  EXPECT_EQ(
      maker.authResultParams(*failure),
      common({{"personalView", "0"}, {"errorDescription", "access_denied"}, {"result", "fail"}, {"authApp", "none"}}));
}

// One outcome of another provider's sign-in, with the strings expected for it.
struct OtherAuthorizationCase {
  MVKResult result;
  MVKUserAuthorizationType userType;
  std::string isSuccessAuth;
  std::string isUserNew;
};

// Lets gtest name a failing case by its two expected strings, for example "true/false".
void PrintTo(const OtherAuthorizationCase& value, std::ostream* stream) {
  *stream << value.isSuccessAuth << "/" << value.isUserNew;
}

class OtherAuthorizationParamsTest : public AnalyticsParamsMakerTest,
                                     public ::testing::WithParamInterface<OtherAuthorizationCase> {};

TEST_P(OtherAuthorizationParamsTest, ReportsTheProviderAndTheOutcome) {
  EXPECT_EQ(maker.otherAuthorizationParams("Other Provider", GetParam().result, GetParam().userType),
            common({{"personalView", "0"},
                    {"isSuccessAuth", GetParam().isSuccessAuth},
                    {"isUserNew", GetParam().isUserNew},
                    {"authService", "Other Provider"},
                    {"authApp", "none"}}));
}

// An unknown result and user type both come out as the string "null", not as a missing key.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OtherAuthorizationParamsTest,
    ::testing::Values(OtherAuthorizationCase{MVKResult::success, MVKUserAuthorizationType::existingUser, "true",
                                             "false"},
                      OtherAuthorizationCase{MVKResult::failure, MVKUserAuthorizationType::newUser, "false", "true"},
                      OtherAuthorizationCase{MVKResult::unknown, MVKUserAuthorizationType::unknown, "null", "null"}));

TEST_F(AnalyticsParamsMakerTest, TheWebAuthorizationPageLearnsTheLogUidDeviceAndPersonalisation) {
  const platform::URL page = *platform::URL::fromString("https://id.stand.test/authorize?client_id=c");
  StaticStorage::logUid() = "ABCdef";
  store->setIsPersonalized(true);

  // The page keeps its own query, and the maker appends logUid lower-cased from "ABCdef", the
  // channel, the personalisation flag as "true", and authApp.
  EXPECT_EQ(maker.webAuthQueryItems(page).absoluteString(),
            "https://id.stand.test/authorize?client_id=c&logUid=abcdef&channel=iOSMobile&personalizaton=true"
            "&authApp=none");

  // After these changes logUid and authApp are both absent, and the channel and flag follow the
  // tablet and the cleared setting.
  bankingApps->installed = true;
  store->setLogUid(std::nullopt);
  store->setIsPersonalized(false);
  // Reports the device as "iPad" for the rest of the test, which turns the channel to "iOSTablet".
  const testing::ScopedDeviceModel tablet("iPad");
  EXPECT_EQ(maker.webAuthQueryItems(page).absoluteString(),
            "https://id.stand.test/authorize?client_id=c&channel=iOSTablet&personalizaton=false");
}

// The host application has no name, and the resource bundle's version is
// read under a key its info dictionary lacks.
class AnalyticsParamsMakerWithoutBundleFactsTest : public AnalyticsParamsMakerTest {
protected:
  // These options replace the defaults, so no bundle name is given and the version is looked up
  // under a key the info dictionary lacks.
  AnalyticsParamsMakerWithoutBundleFactsTest()
      : AnalyticsParamsMakerTest({.localizableOverrides = {{"keys.common.sdk-bundle-version", "NoSuchVersionKey"}}}) {}
};

TEST_F(AnalyticsParamsMakerWithoutBundleFactsTest,
       AMissingNameOmitsThePartnerAndAMissingVersionLeavesThePlatformAlone) {
  const AnalyticsParameters params = maker.authPopupParams(LoginAuthType::morvikID);

  // With no host name the partnerName key is left out rather than sent empty.
  EXPECT_EQ(params.count("partnerName"), 0u);
  EXPECT_EQ(params.at("sdkVersion"), "ios ");
}

}  // namespace
}  // namespace morvik
