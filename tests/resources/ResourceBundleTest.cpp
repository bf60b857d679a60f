/*
 * Opens the resource bundle from the test build's resource directory and checks what the SDK will
 * look up in it. That covers the folder's name, its identifier, version and region keys, and a
 * strings table that parses. It also covers each named image at two and three times its point
 * size, no .der files, the font licence, and three font faces. The fonts are read with FreeType
 * for family, PostScript name, OS/2 weight class and a Cyrillic glyph. TearDown resets the
 * Bundle's testing state after every test.
 */
#include <ft2build.h>

#include "platform/foundation/bundle/Bundle.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace morvik {
namespace {

// Every image the login interface and the cabinet load by name.
const char* const imageNames[] = {
    "chevron_right",
    "default_avatar",
    "disclosure",
    "logo_green",
    "logo_white",
    "Spinner",
    "cat_big",
    "cat_big_wires",
    "half_man",
    "morvik_logo",
    "vorn_logo",
    "gradient_background",
    "ds_ic_24_cross_small",
    "ds_ic_24_chevron_left_alt1",
    "chevron_backward",
};

// Both zero stands for a file that is not a PNG.
struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size in a PNG's header, or zero when the file is not a PNG.
PixelSize pngSize(const std::filesystem::path& file) {
  // A PNG starts with an 8-byte signature. The IHDR chunk's 4-byte length follows, then its type
  // at offset 12, then its data, with the width at 16 and the height at 20. 24 bytes is the least
  // that holds them.
  const std::string bytes = testing::readFile(file);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {};
  }
  // Reads four bytes most significant first: 00 00 01 2C gives 300.
  const auto bigEndian = [&bytes](std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
      value = (value << 8) | static_cast<unsigned char>(bytes[offset + index]);
    }
    return value;
  };
  return {bigEndian(16), bigEndian(20)};
}

class ResourceBundleTest : public ::testing::Test {
protected:
  void TearDown() override { platform::Bundle::resetForTesting(); }

  // Made fresh for each test; the first test checks that it is not null.
  std::shared_ptr<platform::Bundle> bundle_ = platform::Bundle::withPath(testing::resourceBundleDirectory());
};

TEST_F(ResourceBundleTest, IsAFolderNamedAsTheSdkLooksForIt) {
  ASSERT_NE(bundle_, nullptr);
  EXPECT_EQ(bundle_->bundlePath().filename(), "MorvikIdSDKResourcesBundle.bundle");
}

TEST_F(ResourceBundleTest, CarriesItsIdentityVersionAndRegion) {
  EXPECT_EQ(bundle_->bundleIdentifier(), "ru.morvik.id.sdk.resources");
  EXPECT_EQ(bundle_->objectForInfoDictionaryKey("CFBundleShortVersionString"), MORVIK_PROJECT_VERSION);
  EXPECT_EQ(bundle_->objectForInfoDictionaryKey("CFBundleDevelopmentRegion"), "en");
}

TEST_F(ResourceBundleTest, HasAWellFormedTopLevelStringsTable) {
  const auto table = bundle_->pathForResource("Localizable", "strings");

  ASSERT_NE(table, std::nullopt);
  EXPECT_TRUE(platform::StringsFile::parse(testing::readFile(*table)).isSuccess());
  EXPECT_EQ(bundle_->localizedStringForKey("ui.common.done", "Done", "Localizable"), "Done");
}

TEST_F(ResourceBundleTest, HasEveryImageAtTwoAndThreeTimesItsPointSize) {
  for (const char* name : imageNames) {
    const auto double_ = bundle_->pathForImageResource(name, 2);
    const auto triple = bundle_->pathForImageResource(name, 3);
    ASSERT_TRUE(double_ && double_->scale == 2) << name;
    ASSERT_TRUE(triple && triple->scale == 3) << name;

    const auto doubleSize = pngSize(double_->path);
    const auto tripleSize = pngSize(triple->path);
    EXPECT_GT(doubleSize.width, 0u) << name;
    // Cross-multiplied so no division rounds: a 2x image 48 wide needs a 3x one 72 wide, since 48
    // * 3 = 72 * 2. A positive width also shows the file parsed as a PNG.
    EXPECT_EQ(doubleSize.width * 3, tripleSize.width * 2) << name;
    EXPECT_EQ(doubleSize.height * 3, tripleSize.height * 2) << name;
  }
}

TEST_F(ResourceBundleTest, ShipsNoCertificatesUntilRealOnesExist) {
  EXPECT_TRUE(bundle_->pathsForResourcesOfType("der").empty());
}

struct FontFace {
  const char* fileName;
  const char* postScriptName;
  unsigned weight;
};
// Lets gtest print the parameter by its file name.
void PrintTo(const FontFace& value, std::ostream* stream) { *stream << value.fileName; }

class ResourceBundleFontTest : public ResourceBundleTest, public ::testing::WithParamInterface<FontFace> {
protected:
  // One FreeType library per test, freed along with it.
  ResourceBundleFontTest() { FT_Init_FreeType(&library_); }
  ~ResourceBundleFontTest() override { FT_Done_FreeType(library_); }

  FT_Library library_ = nullptr;
};

TEST_P(ResourceBundleFontTest, LoadsWithTheFamilyAndPostScriptNameTheSdkAsksFor) {
  // The file name already carries its extension, hence the empty type.
  const auto path = bundle_->pathForResource(GetParam().fileName, "");
  ASSERT_NE(path, std::nullopt) << "file names are exact, \"SemiBold\" with a capital B";
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library_, path->c_str(), 0, &face), 0);

  EXPECT_STREQ(face->family_name, "QV Sans Text");
  EXPECT_STREQ(FT_Get_Postscript_Name(face), GetParam().postScriptName);
  // The OS/2 table holds the weight class; a face without that table fails here.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  ASSERT_NE(os2, nullptr);
  EXPECT_EQ(os2->usWeightClass, GetParam().weight);
  EXPECT_NE(FT_Get_Char_Index(face, U'Ж'), 0u) << "Cyrillic texts need their glyphs";
  FT_Done_Face(face);
}

INSTANTIATE_TEST_SUITE_P(Faces, ResourceBundleFontTest,
                         ::testing::Values(FontFace{"QVSansText-Bold.otf", "QVSansText-Bold", 700},
                                           FontFace{"QVSansText-Medium.otf", "QVSansText-Medium", 500},
                                           FontFace{"QVSansText-SemiBold.otf", "QVSansText-Semibold", 600}),
                         [](const auto& testCase) { return std::string(testCase.param.postScriptName).substr(11); });

TEST_F(ResourceBundleTest, ShipsTheFontLicenceBesideTheFonts) {
  const auto licence = bundle_->pathForResource("QVSansText-LICENSE", "txt");

  ASSERT_NE(licence, std::nullopt);
  EXPECT_NE(testing::readFile(*licence).find("Bitstream Vera Fonts Copyright"), std::string::npos);
}

}  // namespace
}  // namespace morvik
