/*
 * Checks how LoginButtonController gates the login button on the remote config. A cached blacklist
 * entry or critical version hides the button before its observer is told, while a fetched config
 * hides it later. Version restrictions choose between a printed warning, a logged note or hiding.
 * A failed fetch leaves the button as it was. Configs come either from cacheConfig, as the
 * defaults with one field changed, or from the fixture server's config path. Each check reads the
 * observer's call count, the order of analytics events, standard output and diagnostics.
 */
#include "login-ui/button/LoginButtonController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/resources/StringTable.h"
#include "tests/login-ui/button/LoginButtonTesting.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/StandardOutputCapture.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using Event = AnalyticsEvent;

// The bundle's version, as the build writes it.
const std::string kSdkVersion = MORVIK_PROJECT_VERSION;

class LoginButtonControllerTest : public testing::LoginButtonTest {
protected:
  // The defaults with only the blacklist replaced, so nothing else can hide the button.
  static RemoteConfig withBlacklist(std::vector<std::string> blacklist) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.usersBlacklist = std::move(blacklist);
    return config;
  }

  static RemoteConfig withVersions(VersionRestrictions restrictions) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.versionRestrictions = std::move(restrictions);
    return config;
  }

  std::shared_ptr<MVKLoginButton> makeButton() {
    return MVKLoginButton::withType(MVKLoginButtonStyle::green, observer);
  }

  // Counts calls and runs the probe on each one, so a test can look at state at the moment of the
  // call.
  std::shared_ptr<testing::RecordingButtonObserver> observer = std::make_shared<testing::RecordingButtonObserver>();
};

TEST_F(LoginButtonControllerTest, ACachedBlacklistHidesTheButtonBeforeItIsSizedAndShown) {
  cacheConfig(withBlacklist({"other-client", "partner-client"}));
  bool hiddenBeforeShown = false;
  // Records, when the observer is called, whether the store holds no button settings.
  observer->probe = [&] { hiddenBeforeShown = store->loginButtonSettings() == nullptr; };

  const auto button = makeButton();

  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(observer->calls, 1);
  EXPECT_TRUE(hiddenBeforeShown);
  const auto reports = analytics.reports();
  // From the cached config the block comes first, ahead of the size and show events.
  ASSERT_EQ(analytics.events(), (std::vector{Event::loginBlocked, Event::wrongButtonSize, Event::loginShow}));
  EXPECT_EQ(reports[0].parameters.at("reason"), "blocked");
  EXPECT_EQ(reports[0].parameters.at("clientId"), kClientId);
  EXPECT_EQ(button->implementation().settings->height(), 30) << "sized all the same";
}

TEST_F(LoginButtonControllerTest, TheBlacklistComparesTheClientLowerCasedAndExactly) {
  const struct {
    std::string clientId;
    std::vector<std::string> blacklist;
    bool hidden;
  } cases[] = {
      {"Partner-Client", {"partner-client"}, true},
      {"PARTNER-CLIENT", {"partner-client"}, true},
      {"Partner-Client", {"partner-client-2", "partner"}, false},
      {"", {""}, true},
      {"Partner-Client", {}, false},
  };
  // The client id is lower-cased and compared with whole entries: "PARTNER-CLIENT" matches
  // "partner-client" but not "partner" or "partner-client-2".
  for (const auto& [clientId, blacklist, hidden] : cases) {
    SCOPED_TRACE(clientId);
    // An empty id in the table stands for no stored client id.
    store->setClientId(clientId.empty() ? std::nullopt : std::optional(clientId));
    cacheConfig(withBlacklist(blacklist));
    EXPECT_EQ(makeButton()->isHidden(), hidden);
  }
}

TEST_F(LoginButtonControllerTest, AConfigurationEncodedInUpperCaseStillBlocksItsClient) {
  // The fetched list arrives with capitals; the block still applies.
  server().answer("/mobile/config.json", FixtureAnswer::json(200, R"({"blackList":["PARTNER-Client"]})"));

  const auto button = makeButton();
  EXPECT_FALSE(button->isHidden()) << "the fetch is still on its way";
  // The fetch hides the button later, once its answer is handled.
  clock.pumpUntil([&] { return button->isHidden(); });

  EXPECT_EQ(observer->calls, 1);
  // The block comes after the size and show events, since the answer arrives after the button is
  // built.
  EXPECT_EQ(analytics.events(), (std::vector{Event::wrongButtonSize, Event::loginShow, Event::loginBlocked}));
  // The stored config keeps the entry lower-cased.
  EXPECT_EQ(userDefaults->loadRemoteConfig()->usersBlacklist, (std::vector<std::string>{"partner-client"}));
}

TEST_F(LoginButtonControllerTest, TheVersionGateComparesVersionsAsText) {
  // Text order: "1.0.0" < "1.0.0.1" < "1.0.1" < "1.10" < "9" and "0.9" < "1.0.0".
  const struct {
    std::string name;
    VersionRestrictions restrictions;
    bool hidden;
    bool warns;
    bool informs;
  } cases[] = {
      {"critical beats warning",
       {.current = "2.0", .warning = "9", .criticalList = {{"0.1", kSdkVersion}}},
       true,
       false,
       false},
      {"warning equal to the SDK", {.current = "2.0", .warning = kSdkVersion}, false, true, false},
      {"warning above the SDK", {.current = "1.10", .warning = "1.0.1"}, false, true, false},
      {"warning below falls through to info", {.current = "1.10", .warning = "0.9"}, false, false, true},
      {"current longer by a part is newer", {.current = kSdkVersion + ".1"}, false, false, true},
      {"current equal is no news", {.current = kSdkVersion}, false, false, false},
      {"critical list without the SDK", {.criticalList = {{"1.0", "1.0.0.0"}}}, false, false, false},
      {"no restrictions at all", {}, false, false, false},
  };
  // Rows run in one test, so each new cacheConfig replaces the last row's restrictions.
  for (const auto& [name, restrictions, hidden, warns, informs] : cases) {
    SCOPED_TRACE(name);
    cacheConfig(withVersions(restrictions));
    const testing::StandardOutputCapture output;
    const testing::DiagnosticCapture diagnostics;
    // Every message is formatted with the current version, or with empty text when there is none.
    const std::string current = restrictions.current.value_or("");

    const auto button = makeButton();

    EXPECT_EQ(button->isHidden(), hidden);
    // The observer hears only of a hidden button; the count is reset for the next row.
    EXPECT_EQ(observer->calls, hidden ? 1 : 0);
    observer->calls = 0;
    // The warning goes to standard output wrapped in newlines, not to diagnostics.
    const std::string warning =
        "\n" + StringTable::text(StringTable::Format::logsVersionWarningMessageValue, {current}) + "\n";
    EXPECT_EQ(output.text(), warns ? warning : "");
    const auto texts = diagnostics.texts();
    const auto noted = [&](StringTable::Format entry) {
      return std::ranges::find(texts, StringTable::text(entry, {current})) != texts.end();
    };
    EXPECT_EQ(noted(StringTable::Format::logsVersionErrorMessageValue), hidden);
    EXPECT_EQ(noted(StringTable::Format::logsVersionInfoMessageValue), informs);
  }
  const auto reports = analytics.reports();
  ASSERT_FALSE(reports.empty());
  // The first report of all the rows comes from the critical row, with "version" as its reason.
  EXPECT_EQ(reports[0].event, Event::loginBlocked);
  EXPECT_EQ(reports[0].parameters.at("reason"), "version");
}

TEST_F(LoginButtonControllerTest, AFailedFetchKeepsTheButtonAndReportsNoBlock) {
  // A server error on the config path makes the fetch fail.
  server().answer("/mobile/config.json", FixtureAnswer::json(500, "{}"));
  const testing::DiagnosticCapture diagnostics;
  // The request's and the answer's log blocks name the address.
  const auto logsOfTheFetch = [&] {
    return std::ranges::count_if(diagnostics.texts(),
                                 [](const std::string& text) { return text.find("mobile/config.json") != text.npos; });
  };

  const auto button = makeButton();
  // Waits for two logs naming the address, then runs the queued handling of the answer.
  clock.pumpUntil([&] { return logsOfTheFetch() >= 2; });
  clock.runReady();

  EXPECT_FALSE(button->isHidden());
  EXPECT_EQ(observer->calls, 0);
  EXPECT_EQ(analytics.events(), (std::vector{Event::wrongButtonSize, Event::loginShow}));
  // A failed fetch stores no config.
  EXPECT_EQ(userDefaults->loadRemoteConfig(), std::nullopt);
}

TEST_F(LoginButtonControllerTest, AReleasedObserverIsSkippedButTheBlockIsReported) {
  server().answer("/mobile/config.json", FixtureAnswer::json(200, R"({"blackList":["partner-client"]})"));
  const auto button = makeButton();
  // Released before the answer arrives; the button still hides and the block is still reported.
  observer.reset();

  clock.pumpUntil([&] { return button->isHidden(); });
  EXPECT_EQ(analytics.events().back(), Event::loginBlocked);
}

}  // namespace
}  // namespace morvik
