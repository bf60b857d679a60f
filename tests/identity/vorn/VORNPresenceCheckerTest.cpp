/*
 * Checks VORNPresenceChecker, which lists the banking applications available for login. It
 * combines two sources: the fixed defaultVorns entries whose schemes are installed, and the remote
 * config's dynamicVORNSchemasList. Dynamic links that pass its filter become one Unstable probing
 * entry, placed after the installed entries. The fixture declares the two queried schemes on the
 * shared UIApplication, installs fake applications and rewrites the remote config per test. The
 * destructor resets both, so no test sees another's applications.
 */
#include "identity/vorn/VORNPresenceChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

// Links of the two default entries; their schemes match the queried schemes set in the fixture.
constexpr const char* kNewAppScheme = "vornidexternallogin://morvikbankid";
constexpr const char* kFormerAppScheme = "morvikbankidexternallogin://morvikbankid";

class VORNPresenceCheckerTest : public testing::SdkTest {
protected:
  VORNPresenceCheckerTest() {
    store->setRemoteConfig(StaticStorage::defaultRemoteConfig());
    // The partner declares the banking schemes it asks about, as its Info.plist does.
    platform::UIApplication::shared()->setQueriedSchemes({"vornidexternallogin", "morvikbankidexternallogin"});
  }
  ~VORNPresenceCheckerTest() override {
    platform::UIApplication::shared()->uninstallAllApplications();
    // Clearing the queried schemes keeps the process-wide application clean for the following
    // test.
    platform::UIApplication::shared()->setQueriedSchemes({});
  }

  static void install(const std::string& scheme) {
    // The handler always accepts; only whether the scheme is installed matters here.
    platform::UIApplication::shared()->installApplication(scheme, [](const platform::URL&) { return true; });
  }
  // Starts from the default config, so only the dynamic list differs from a fresh store.
  void setDynamicSchemes(std::vector<std::string> schemes) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.dynamicVORNSchemasList = std::move(schemes);
    store->setRemoteConfig(config);
  }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  // Built before any test changes the config. Later setDynamicSchemes calls still change its
  // answers, so the checker reads the store at each call rather than at construction.
  VORNPresenceChecker checker{std::make_shared<AppMethodsWrapper>(), store};
};

TEST_F(VORNPresenceCheckerTest, KnowsTheNewApplicationThenTheFormerOne) {
  // Order matters: the new application first, then the former one.
  ASSERT_EQ(checker.defaultVorns.size(), 2U);
  EXPECT_EQ(checker.defaultVorns[0],
            (VORNAppInfo{"vorn_logo", "VORN", VORNAppInfo::Stable{kNewAppScheme}, "Zuderuzuro's New app"}));
  EXPECT_EQ(checker.defaultVorns[1],
            (VORNAppInfo{"morvik_logo", "ZuderuZuro Online", VORNAppInfo::Stable{kFormerAppScheme},
                         "Zuderuzuro's former application"}));
}

TEST_F(VORNPresenceCheckerTest, NothingInstalledAndNoDynamicSchemesIsNoApplicationAtAll) {
  EXPECT_FALSE(checker.isVornInstalled());
  // With nothing available, the list is absent (nullopt) rather than an empty vector.
  EXPECT_EQ(checker.installedVorns(), std::nullopt);
}

TEST_F(VORNPresenceCheckerTest, OnlyTheFormerApplicationInstalledIsListedAlone) {
  install("morvikbankidexternallogin");
  EXPECT_TRUE(checker.isVornInstalled());
  EXPECT_EQ(checker.installedVorns(), std::vector<VORNAppInfo>{checker.defaultVorns[1]});
}

// Valid dynamic links count as present even with nothing installed. They form one Unstable entry:
// the dynamic links in their order, then the two default links. Installing the new application
// adds its Stable entry ahead of the probing entry.
TEST_F(VORNPresenceCheckerTest, DynamicSchemesCountAsPresentAndEndTheListWithOneProbingEntry) {
  setDynamicSchemes({"dyn1://x", "dyn2://y"});
  const VORNAppInfo probing{"", "", VORNAppInfo::Unstable{{"dyn1://x", "dyn2://y", kNewAppScheme, kFormerAppScheme}},
                            std::nullopt};

  EXPECT_TRUE(checker.isVornInstalled());
  EXPECT_EQ(checker.installedVorns(), std::vector<VORNAppInfo>{probing});
  EXPECT_EQ(checker.autoAuthVorn(), probing);

  install("vornidexternallogin");
  EXPECT_EQ(checker.installedVorns(), (std::vector<VORNAppInfo>{checker.defaultVorns[0], probing}));
}

// The deep link carries the client, state, nonce and PKCE challenge: a
// server-supplied scheme of the web, a script or a local file never gets them.
TEST_F(VORNPresenceCheckerTest, DynamicSchemesOfTheWebScriptsOrLocalFilesAreNoApplication) {
  // Refusal ignores case ("HTTPS", "File"). With every link refused, nothing counts as installed,
  // and autoAuthVorn falls back to probing only the two default links.
  const std::vector<std::string> refused{"http://evil.example/authorize", "HTTPS://evil.example/authorize",
                                         "javascript:alert(1)", "File:///etc/hosts", "data:text/html,hello"};
  setDynamicSchemes(refused);
  EXPECT_FALSE(checker.isVornInstalled());
  EXPECT_EQ(checker.installedVorns(), std::nullopt);
  EXPECT_EQ(checker.autoAuthVorn().type,
            (VORNAppInfo::AppType{VORNAppInfo::Unstable{{kNewAppScheme, kFormerAppScheme}}}));

  std::vector<std::string> mixed = refused;
  mixed.insert(mixed.begin() + 2, "dyn1://x");
  setDynamicSchemes(mixed);
  const VORNAppInfo probing{"", "", VORNAppInfo::Unstable{{"dyn1://x", kNewAppScheme, kFormerAppScheme}}, std::nullopt};
  EXPECT_TRUE(checker.isVornInstalled());
  EXPECT_EQ(checker.installedVorns(), std::vector<VORNAppInfo>{probing});
}

TEST_F(VORNPresenceCheckerTest, FilteringKeepsInstalledStableEntriesInOrderAndDropsUnstableOnes) {
  install("morvikbankidexternallogin");
  install("vornidexternallogin");
  const VORNAppInfo unstable{"", "", VORNAppInfo::Unstable{{kNewAppScheme}}, std::nullopt};
  const VORNAppInfo notInstalled{"", "", VORNAppInfo::Stable{"other://x"}, std::nullopt};
  const std::vector<VORNAppInfo> candidates{checker.defaultVorns[1], unstable, notInstalled, checker.defaultVorns[0]};

  EXPECT_EQ(checker.filterInstalled(candidates),
            (std::vector<VORNAppInfo>{checker.defaultVorns[1], checker.defaultVorns[0]}));
}

}  // namespace
}  // namespace morvik
