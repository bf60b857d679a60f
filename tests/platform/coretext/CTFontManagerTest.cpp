/*
 * Checks process-scope font registration. Registering a file adds one descriptor with its names,
 * URL, weight and metrics. Registering the same file again is refused as already registered, and
 * so is the system font's file. Files that are no readable font are refused with their own codes
 * and add nothing. A testing reset forgets registered faces, so later layouts fall back to the
 * system font. All tests share one process-wide registry, so a test that registers from a
 * temporary folder resets it before deleting that folder.
 */
#include "platform/coretext/CTFontManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/text/PangoTextEngine.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace platform {
namespace {

// Debian's DejaVu fonts, which the build also makes the SDK's fonts from.
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

URL fileURL(const std::filesystem::path& path) { return *URL::fromString("file://" + path.string()); }

// Searches only the descriptors listed for the process scope, so a face that counts as registered
// without being listed, like the system font's, reports false here.
bool isRegistered(std::string_view postScriptName) {
  for (const auto& face : CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process)) {
    if (face.postScriptName == postScriptName) {
      return true;
    }
  }
  return false;
}

// Expects registration to fail with an error in the CoreText font manager domain and returns that
// error's code; if no error came back, the failure is recorded and 0 is returned.
long errorCode(const URL& url) {
  std::optional<NSError> error;
  EXPECT_FALSE(CTFontManagerRegisterFontsForURL(url, CTFontManagerScope::process, &error)) << url.absoluteString();
  EXPECT_TRUE(error.has_value()) << url.absoluteString();
  if (!error) {
    return 0;
  }
  EXPECT_EQ(error->domain(), kCTFontManagerErrorDomain);
  return error->code();
}

TEST(CTFontManagerTest, RegistersAFileOnceWithItsFamilyPostScriptNameWeightAndMetrics) {
  const URL mono = fileURL(kDejaVu / "DejaVuSansMono-Bold.ttf");
  std::optional<NSError> error;
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(mono, CTFontManagerScope::process, &error));
  EXPECT_FALSE(error.has_value());

  const auto faces = CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process);
  ASSERT_FALSE(faces.empty());
  // The face just registered is expected last, so the list keeps registration order.
  EXPECT_EQ(faces.back().postScriptName, "DejaVuSansMono-Bold");
  EXPECT_EQ(faces.back().familyName, "DejaVu Sans Mono");
  EXPECT_EQ(faces.back().url, mono);
  EXPECT_EQ(faces.back().weight, 700);
  EXPECT_EQ(faces.back().metrics.unitsPerEm, 2048);
  EXPECT_GT(faces.back().metrics.ascender, 0);
  EXPECT_LT(faces.back().metrics.descender, 0);

  // A second registration of the same URL is refused, and the list length is unchanged, so a
  // duplicate adds no second descriptor.
  EXPECT_EQ(errorCode(mono), static_cast<long>(CTFontManagerError::alreadyRegistered));
  EXPECT_EQ(CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size(), faces.size());
}

TEST(CTFontManagerTest, TheSystemFontsFacesCountAsRegisteredWithoutBeingListed) {
  // DejaVuSans.ttf backs the system font, so registering it is refused as already registered, yet
  // isRegistered, which reads only the listed descriptors, does not find it.
  EXPECT_EQ(errorCode(fileURL(kDejaVu / "DejaVuSans.ttf")), static_cast<long>(CTFontManagerError::alreadyRegistered));
  EXPECT_FALSE(isRegistered("DejaVuSans"));
}

// Tests that lay out a fresh device forget the fonts of the last one; text
// drawn afterwards must not use a forgotten face, and a face registered
// again from another folder must be the one drawn with.
TEST(CTFontManagerTest, AResetForgetsRegisteredFacesAndTextTakesTheFreshConfiguration) {
  // Two copies of one file in different folders give the same PostScript name under two URLs, so
  // the last layout shows which registration is in force.
  const auto folder = morvik::testing::makeTemporaryDirectory("coretext");
  std::filesystem::create_directories(folder / "first");
  std::filesystem::create_directories(folder / "second");
  std::filesystem::copy_file(kDejaVu / "DejaVuSerifCondensed-Italic.ttf", folder / "first" / "Face.ttf");
  std::filesystem::copy_file(kDejaVu / "DejaVuSerifCondensed-Italic.ttf", folder / "second" / "Face.ttf");
  // Measures through a separately built PangoTextEngine, while the face itself is measured through
  // TextEngine::current().
  const auto width = [](const std::shared_ptr<UIFont>& font) {
    return PangoTextEngine().layout({.text = "iiii", .font = font.get()}).size.width;
  };
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(fileURL(folder / "first" / "Face.ttf"), CTFontManagerScope::process));
  const auto face = UIFont::withName("DejaVuSerifCondensed-Italic", 20);
  ASSERT_NE(face, nullptr);
  TextEngine& engine = TextEngine::current();
  const CGFloat faceWidth = engine.layout({.text = "iiii", .font = face.get()}).size.width;
  // The width of four narrow glyphs differs between this italic condensed face and the system
  // font, which is what lets the fallback below be seen.
  EXPECT_NE(faceWidth, width(UIFont::systemFont(20)));

  CTFontManagerResetForTesting();
  EXPECT_EQ(UIFont::withName("DejaVuSerifCondensed-Italic", 20), nullptr);
  EXPECT_TRUE(CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).empty());
  // The font made before the reset is still held, yet laying it out now gives the system font's
  // width.
  EXPECT_DOUBLE_EQ(engine.layout({.text = "iiii", .font = face.get()}).size.width, width(UIFont::systemFont(20)))
      << "a forgotten face falls back to the system font";

  // After registering the copy from the second folder, a font looked up by the same name measures
  // as the first registration did.
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(fileURL(folder / "second" / "Face.ttf"), CTFontManagerScope::process));
  EXPECT_DOUBLE_EQ(
      engine.layout({.text = "iiii", .font = UIFont::withName("DejaVuSerifCondensed-Italic", 20).get()}).size.width,
      faceWidth);
  CTFontManagerResetForTesting();  // the face's file goes with the folder: later tests must not find it
  std::filesystem::remove_all(folder);
}

TEST(CTFontManagerTest, RefusesWhatIsNoFontFileAndRegistersNothing) {
  const auto folder = morvik::testing::makeTemporaryDirectory("coretext");
  morvik::testing::writeFile(folder / "notes.ttf", "not a font");
  // The text file named .ttf is unrecognizedFormat, while a missing file, a directory and a
  // non-file URL all report fileNotFound.
  const auto notFound = static_cast<long>(CTFontManagerError::fileNotFound);
  const auto unrecognized = static_cast<long>(CTFontManagerError::unrecognizedFormat);
  const struct {
    URL url;
    long code;
  } cases[] = {
      {fileURL(folder / "notes.ttf"), unrecognized},
      {fileURL(folder / "missing.ttf"), notFound},
      {fileURL(folder), notFound},
      {*URL::fromString("https://fonts.example/DejaVuSansMono-Oblique.ttf"), notFound},
  };
  // Counting before and after shows that no failed case added a descriptor.
  const auto before = CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size();
  for (const auto& row : cases) {
    EXPECT_EQ(errorCode(row.url), row.code) << row.url.absoluteString();
  }
  EXPECT_EQ(CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size(), before);
  EXPECT_FALSE(isRegistered("DejaVuSansMono-Oblique"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
