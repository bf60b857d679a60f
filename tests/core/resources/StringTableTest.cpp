/*
 * Covers how StringTable picks localized texts: the resources bundle's table when it has the key,
 * otherwise a fallback that still goes through formatting, with %@ and positional %n$@ filled from
 * arguments and unmatched placeholders left literal. Fixtures vary the bundle through SdkTest
 * options or by writing files. The tests show plain texts are cached after first use, a framework
 * bundle found by identifier wins over the host app's, and a missing resources bundle stops the
 * process.
 */
#include "core/resources/StringTable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/resources/ResourceBundle.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using Plain = StringTable::Plain;
using Format = StringTable::Format;

class StringTableTest : public testing::SdkTest {};

TEST_F(StringTableTest, AKeyTheBundleLacksGivesTheFallback) {
  EXPECT_EQ(StringTable::text(Plain::uiCommonDone), "Done");
  // Fallbacks come back byte for byte, emoji and tab included.
  EXPECT_EQ(StringTable::text(Plain::logsUnknownError), "🆔⚙️❌\tНеизвестная ошибка");
  // The fallback's leading space is part of the text.
  EXPECT_EQ(StringTable::text(Format::uiLoginButtonLoginAsValue, {"Ivan I."}), " Login as Ivan I.");
  // A table name with no file behaves like a missing key.
  EXPECT_EQ(StringTable::tr("Missing", "ui.common.done", {}, "Done"), "Done");
}

TEST_F(StringTableTest, FallbacksAreFormattedEvenWithoutArguments) {
  // Even with no arguments, %% becomes one percent sign while %@ with nothing to fill it stays as
  // written.
  EXPECT_EQ(StringTable::tr("Localizable", "no.such.key", {}, "100%% sure, %@ stays"), "100% sure, %@ stays");
}

TEST_F(StringTableTest, VersionFromTheResourceBundleAndNoHostNameWithoutOne) {
  EXPECT_EQ(ResourceBundle::sdkVersion(), MORVIK_PROJECT_VERSION);
  // The default main bundle has no CFBundleName, so no name is given.
  EXPECT_EQ(ResourceBundle::hostAppName(), std::nullopt);
}

class StringTableOverrideTest : public testing::SdkTest {
protected:
  StringTableOverrideTest()
      : SdkTest({.localizableOverrides = {{"ui.common.done", "Готово"},
                                          {"ui.login-button.login-as-value", " Войти как %@ (%2$@, %3$@) %d"}},
                 .mainBundleInfo = {{"CFBundleName", "Partner Shop"}}}) {}
};

TEST_F(StringTableOverrideTest, ABundleOverridesAnyTextAndExtraPlaceholdersStayLiteral) {
  EXPECT_EQ(StringTable::text(Plain::uiCommonDone), "Готово");
  // %@ takes the first argument and %2$@ the second; %3$@ and %d have none and stay literal.
  EXPECT_EQ(StringTable::text(Format::uiLoginButtonLoginAsValue, {"Ivan", "second"}),
            " Войти как Ivan (second, %3$@) %d");
  EXPECT_EQ(ResourceBundle::hostAppName(), "Partner Shop");
}

TEST_F(StringTableOverrideTest, PlainTextsStayFixedAfterTheirFirstUse) {
  EXPECT_EQ(StringTable::text(Plain::uiCommonDone), "Готово");
  const auto table = ResourceBundle::resourcesBundle()->bundlePath() / "Localizable.strings";
  // Rewrites the table and resets the bundle cache, yet the text already read is unchanged.
  std::ofstream(table) << "\"ui.common.done\" = \"Changed\";\n";
  platform::Bundle::resetForTesting();
  EXPECT_EQ(StringTable::text(Plain::uiCommonDone), "Готово");
}

TEST(ResourceBundleLookupTest, AFrameworkBundleFoundByIdentifierWins) {
  testing::TemporaryDevice device;
  testing::installTestResourceBundle(device.folder() / "Host.app",
                                     {.localizableOverrides = {{"ui.common.done", "Resources"}}});
  const auto framework = device.folder() / "MorvikIdSDK.framework";
  std::filesystem::create_directories(framework);
  std::ofstream(framework / "Info.json") << R"({"CFBundleIdentifier": "id.morvik.MorvikIdSDK"})";
  std::ofstream(framework / "Localizable.strings") << "\"ui.common.done\" = \"Framework\";\n";
  // Loading the framework bundle makes it findable by its identifier, and its table is then
  // preferred over the host app's.
  platform::Bundle::withPath(framework)->load();

  EXPECT_EQ(StringTable::text(Plain::uiCommonDone), "Framework");
}

TEST(ResourceBundleLookupDeathTest, WithoutTheResourceBundleTheProcessStops) {
  EXPECT_DEATH(
      {
        testing::TemporaryDevice device;
        platform::Bundle::setMainBundlePath(device.folder());
        StringTable::text(Plain::uiCommonDone);
      },
      "Добавьте бандл MorvikIdSDKResourcesBundle в ваш проект");
}

}  // namespace
}  // namespace morvik
