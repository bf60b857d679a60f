/*
 * Tests Bundle against folders made on a TemporaryDevice. It covers reading Info.json, sharing one
 * Bundle per folder, finding the main and loaded bundles, and looking up resources, scaled images
 * and typed resource lists. It also covers picking localized strings from .lproj tables by
 * preferred language. The fixture helpers write files under the device folder, so each test builds
 * exactly the layout it needs.
 */
#include "platform/foundation/bundle/Bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/foundation/Locale.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using morvik::testing::TemporaryDevice;
using morvik::testing::writeFile;

class BundleTest : public ::testing::Test {
protected:
  // Creates the folder, with any missing parents, under the device folder and returns its path.
  std::filesystem::path makeFolder(const std::string& name) const {
    const auto folder = device_.folder() / name;
    std::filesystem::create_directories(folder);
    return folder;
  }

  // Writes the given text as Info.json before opening the folder, so the bundle sees that
  // dictionary.
  std::shared_ptr<Bundle> makeBundle(const std::string& name, const std::string& info) const {
    const auto folder = makeFolder(name);
    writeFile(folder / "Info.json", info);
    return Bundle::withPath(folder);
  }

  // Keeps only the last component of each path, so expected lists need no absolute paths.
  std::vector<std::string> fileNames(const std::vector<std::filesystem::path>& paths) const {
    std::vector<std::string> names;
    for (const auto& path : paths) {
      names.push_back(path.filename().string());
    }
    return names;
  }

  TemporaryDevice device_;
};

TEST_F(BundleTest, InfoDictionaryKeepsStringsOnly) {
  const auto bundle = makeBundle("Resources.bundle", R"({
      "CFBundleIdentifier": "ru.morvik.id.resources",
      "CFBundleShortVersionString": "2.4.0",
      "CFBundleName": 7,
      "AppIdentifierPrefix": ["TEAM12345."],
      "CFBundleDevelopmentRegion": null})");

  // Only string values are kept. The number, the array and null are dropped, leaving two entries.
  EXPECT_EQ(bundle->bundleIdentifier(), "ru.morvik.id.resources");
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleShortVersionString"), "2.4.0");
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleName"), std::nullopt);
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("AppIdentifierPrefix"), std::nullopt);
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleDevelopmentRegion"), std::nullopt);
  EXPECT_EQ(bundle->objectForInfoDictionaryKey("Missing"), std::nullopt);
  EXPECT_EQ(bundle->infoDictionary().size(), 2u);
}

TEST_F(BundleTest, ABundleWithoutAReadableInfoFileHasNoInfo) {
  // A JSON array instead of an object counts as unreadable. A folder with no Info.json still gives
  // a bundle, with an empty dictionary.
  const auto damaged = makeBundle("Damaged.bundle", "[\"CFBundleIdentifier\"]");
  const auto bare = Bundle::withPath(makeFolder("Bare.bundle"));

  EXPECT_TRUE(damaged->infoDictionary().empty());
  EXPECT_EQ(damaged->bundleIdentifier(), std::nullopt);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->infoDictionary().empty());
}

TEST_F(BundleTest, ABundleIsOneSharedObjectPerFolderAndOnlyForFolders) {
  const auto folder = makeFolder("Resources.bundle");
  writeFile(device_.folder() / "file.bundle", "not a folder");

  // A trailing /. names the same folder and yields the same shared object. A plain file or a
  // missing path gives null.
  EXPECT_EQ(Bundle::withPath(folder), Bundle::withPath(folder.string() + "/."));
  EXPECT_EQ(Bundle::withPath(device_.folder() / "file.bundle"), nullptr);
  EXPECT_EQ(Bundle::withPath(device_.folder() / "missing.bundle"), nullptr);
}

TEST_F(BundleTest, FindsTheMainBundleAndLoadedBundlesByIdentifier) {
  const auto host = makeBundle("Partner.app", R"({"CFBundleIdentifier": "com.example.partner"})");
  const auto framework = makeBundle("MorvikIdSDK.framework", R"({"CFBundleIdentifier": "ru.morvik.id.sdk"})");
  // Points the main bundle at the host folder, so the host's identifier resolves to
  // Bundle::main().
  Bundle::setMainBundlePath(host->bundlePath());

  // withIdentifier finds a non-main bundle only after load(), and the match is case-sensitive.
  EXPECT_EQ(Bundle::withIdentifier("ru.morvik.id.sdk"), nullptr) << "known only once loaded";
  framework->load();

  EXPECT_EQ(Bundle::withIdentifier("ru.morvik.id.sdk"), framework);
  EXPECT_EQ(Bundle::withIdentifier("com.example.partner"), Bundle::main());
  EXPECT_EQ(Bundle::withIdentifier("RU.MORVIK.ID.SDK"), nullptr);
}

TEST_F(BundleTest, TheMainBundleIsTheExecutablesFolderUnlessSet) {
  char executable[4096] = {};
  // Reads the running executable's path from the /proc link. One byte is held back so the
  // zero-filled buffer stays terminated.
  ASSERT_GT(::readlink("/proc/self/exe", executable, sizeof executable - 1), 0);

  EXPECT_EQ(Bundle::main()->bundlePath(), std::filesystem::path(executable).parent_path());
}

TEST_F(BundleTest, FindsResourcesByExactName) {
  const auto bundle = Bundle::withPath(makeFolder("Resources.bundle"));
  const auto& folder = bundle->bundlePath();
  writeFile(folder / "QVSansText-SemiBold.otf", "font");
  writeFile(folder / "MorvikIdSDKResourcesBundle.bundle" / "Info.json", "{}");
  writeFile(folder / "fonts" / "Extra.otf", "font");
  writeFile(device_.folder() / "outside.txt", "secret");

  // An empty type means the name already carries the extension; otherwise name and type are joined
  // with a dot. Sub-folders are searched only when named. A name or folder that climbs out of the
  // bundle gives nothing, and so does an empty name.
  EXPECT_EQ(bundle->pathForResource("QVSansText-SemiBold.otf", ""), folder / "QVSansText-SemiBold.otf");
  EXPECT_EQ(bundle->pathForResource("QVSansText-SemiBold", "otf"), folder / "QVSansText-SemiBold.otf");
  EXPECT_EQ(bundle->pathForResource("MorvikIdSDKResourcesBundle", "bundle"),
            folder / "MorvikIdSDKResourcesBundle.bundle");
  EXPECT_EQ(bundle->pathForResource("Extra", "otf", "fonts"), folder / "fonts" / "Extra.otf");
  EXPECT_EQ(bundle->pathForResource("QVSansText-Semibold.otf", ""), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(bundle->pathForResource("Extra", "otf"), std::nullopt) << "sub-folders only when named";
  EXPECT_EQ(bundle->pathForResource("outside", "txt", ".."), std::nullopt);
  EXPECT_EQ(bundle->pathForResource("../outside", "txt"), std::nullopt);
  EXPECT_EQ(bundle->pathForResource("", "otf"), std::nullopt);
}

TEST_F(BundleTest, GivesResourcesAsFileUrls) {
  const auto bundle = Bundle::withPath(makeFolder("Resources with space.bundle"));
  // The space and percent sign check that the URL's path comes back as the plain file path.
  writeFile(bundle->bundlePath() / "QVSansText-Bold 100%.otf", "font");

  const auto url = bundle->urlForResource("QVSansText-Bold 100%.otf", "");

  ASSERT_NE(url, std::nullopt);
  EXPECT_EQ(url->scheme(), "file");
  EXPECT_EQ(url->path(), (bundle->bundlePath() / "QVSansText-Bold 100%.otf").string());
  EXPECT_EQ(bundle->urlForResource("QVSansText-Bold", "ttf"), std::nullopt);
}

TEST_F(BundleTest, ListsResourcesOfATypeAtOneLevelSortedByName) {
  const auto bundle = Bundle::withPath(makeFolder("Resources.bundle"));
  const auto& folder = bundle->bundlePath();
  for (const char* name : {"stand-b.der", "Stand-C.der", "stand-a.der", "notes.der.txt", "der", "sub/deep.der"}) {
    writeFile(folder / name, "bytes");
  }

  // Only direct entries with a .der extension are listed, so the file named just der,
  // notes.der.txt and sub/deep.der are left out. The list is in byte order, so capitalised Stand-C
  // comes first.
  EXPECT_EQ(fileNames(bundle->pathsForResourcesOfType("der")),
            (std::vector<std::string>{"Stand-C.der", "stand-a.der", "stand-b.der"}));
  EXPECT_EQ(fileNames(bundle->pathsForResourcesOfType("der", "sub")), (std::vector<std::string>{"deep.der"}));
  EXPECT_TRUE(bundle->pathsForResourcesOfType("pem").empty());
}

TEST_F(BundleTest, FindsImagesAtTheWantedScaleThenTheLargest) {
  const auto bundle = Bundle::withPath(makeFolder("Resources.bundle"));
  const auto& folder = bundle->bundlePath();
  for (const char* name : {"logo_green@2x.png", "logo_green@3x.png", "Spinner.png", "cat_big@2x.png"}) {
    writeFile(folder / name, "png");
  }

  const auto image = [&bundle](const char* name, int scale) {
    const auto found = bundle->pathForImageResource(name, scale);
    // Prints the found file name and the scale reported with it, or none.
    return found ? found->path.filename().string() + " " + std::to_string(found->scale) : "none";
  };
  // An exact scale wins. Otherwise the nearest higher scale is taken, and with none higher the one
  // below. A file without an @Nx suffix counts as scale 1, and names match case-sensitively.
  EXPECT_EQ(image("logo_green", 2), "logo_green@2x.png 2");
  EXPECT_EQ(image("logo_green", 3), "logo_green@3x.png 3");
  EXPECT_EQ(image("logo_green", 1), "logo_green@2x.png 2") << "the nearest higher scale";
  EXPECT_EQ(image("Spinner", 3), "Spinner.png 1");
  EXPECT_EQ(image("cat_big", 3), "cat_big@2x.png 2");
  EXPECT_EQ(image("spinner", 1), "none");
}

class BundleLocalizationTest : public BundleTest {
protected:
  // Every table holds ui.common.done: the top-level one and those in Base, en, ru and pt-BR. The
  // de folder's only table has another name, and the development region is en.
  BundleLocalizationTest() {
    bundle_ = makeBundle("Resources.bundle", R"({"CFBundleDevelopmentRegion": "en"})");
    const auto& folder = bundle_->bundlePath();
    writeFile(folder / "Localizable.strings", R"("ui.common.done" = "top level";)");
    writeFile(folder / "Base.lproj" / "Localizable.strings", R"("ui.common.done" = "base";)");
    writeFile(folder / "en.lproj" / "Localizable.strings", R"("ui.common.done" = "Done";)");
    writeFile(folder / "ru.lproj" / "Localizable.strings", R"("ui.common.done" = "Готово";)");
    writeFile(folder / "pt-BR.lproj" / "Localizable.strings", R"("ui.common.done" = "Concluído";)");
    writeFile(folder / "de.lproj" / "Other.strings", R"("ui.common.done" = "Fertig";)");
  }

  // Looks up ui.common.done in the Localizable table, with fallback as the value on a miss.
  std::string done() const { return bundle_->localizedStringForKey("ui.common.done", "fallback", "Localizable"); }

  std::shared_ptr<Bundle> bundle_;
};

TEST_F(BundleLocalizationTest, ListsItsLocalizations) {
  // Every .lproj folder counts, Base and de included, listed sorted and without the suffix.
  EXPECT_EQ(bundle_->localizations(), (std::vector<std::string>{"Base", "de", "en", "pt-BR", "ru"}));
}

TEST_F(BundleLocalizationTest, TakesTheTableOfTheFirstPreferredLanguageItHas) {
  // A region variant falls back to its language, and pt_BR matches pt-BR. A language without a
  // table is skipped; de has a folder but no Localizable table, so ru is used. When nothing
  // matches, the development region is taken.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"ru-RU", "en"}, "Готово"}, {{"fr", "ru"}, "Готово"}, {{"pt_BR"}, "Concluído"},
      {{"en-GB"}, "Done"},         {{"fr"}, "Done"},  // the development region
      {{"de", "ru"}, "Готово"},                       // German has no such table
  };
  for (const auto& [languages, expected] : cases) {
    Locale::setPreferredLanguages(languages);
    EXPECT_EQ(done(), expected) << languages.front();
  }
}

TEST_F(BundleTest, FallsBackToBaseThenTheTopLevel) {
  // French has no folder and these bundles have no en folder, so the development region gives
  // nothing. Base comes next, and then the top-level table.
  Locale::setPreferredLanguages(std::vector<std::string>{"fr"});
  const auto withBase = makeBundle("WithBase.bundle", R"({"CFBundleDevelopmentRegion": "en"})");
  writeFile(withBase->bundlePath() / "Base.lproj" / "Localizable.strings", R"("ui.common.done" = "base";)");
  writeFile(withBase->bundlePath() / "Localizable.strings", R"("ui.common.done" = "top level";)");
  const auto topLevelOnly = makeBundle("TopLevel.bundle", R"({"CFBundleDevelopmentRegion": "en"})");
  writeFile(topLevelOnly->bundlePath() / "Localizable.strings", R"("ui.common.done" = "top level";)");

  EXPECT_EQ(withBase->localizedStringForKey("ui.common.done", "fallback"), "base");
  EXPECT_EQ(topLevelOnly->localizedStringForKey("ui.common.done", "fallback"), "top level");
}

TEST_F(BundleLocalizationTest, AMissingKeyOrTableGivesTheValue) {
  Locale::setPreferredLanguages(std::vector<std::string>{"en"});

  // A missing key or table gives the supplied value, and an empty table name means Localizable.
  EXPECT_EQ(bundle_->localizedStringForKey("ui.common.morvik-id", "Morvik ID", "Localizable"), "Morvik ID");
  EXPECT_EQ(bundle_->localizedStringForKey("ui.common.done", "fallback", "Missing"), "fallback");
  EXPECT_EQ(bundle_->localizedStringForKey("ui.common.done", "fallback", ""), "Done") << "Localizable by default";
}

TEST_F(BundleLocalizationTest, AMalformedTableCountsAsEmptyAndIsLoggedOnce) {
  Locale::setPreferredLanguages(std::vector<std::string>{"ru"});
  writeFile(bundle_->bundlePath() / "ru.lproj" / "Localizable.strings",
            "\"ui.common.done\" = \"Готово\"\n\"ui.common.morvik-id\" = \"Морвик ID\";");
  const morvik::testing::OSLogCapture log;

  EXPECT_EQ(done(), "fallback");
  EXPECT_EQ(bundle_->localizedStringForKey("ui.common.morvik-id", "Morvik ID", "Localizable"), "Morvik ID");

  // Two lookups in the broken table produce a single log entry, so the failure is logged once, not
  // once per lookup.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries().front().message.find("ru.lproj/Localizable.strings is not a strings table, line 2"),
            std::string::npos)
      << log.entries().front().message;
}

}  // namespace
}  // namespace platform
