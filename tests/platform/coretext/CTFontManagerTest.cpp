#include "platform/coretext/CTFontManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace platform {
namespace {

// Debian's DejaVu fonts, which the build also makes the SDK's fonts from.
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

URL fileURL(const std::filesystem::path& path) { return *URL::fromString("file://" + path.string()); }

bool isRegistered(std::string_view postScriptName) {
  for (const auto& face : CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process)) {
    if (face.postScriptName == postScriptName) {
      return true;
    }
  }
  return false;
}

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
  EXPECT_EQ(faces.back().postScriptName, "DejaVuSansMono-Bold");
  EXPECT_EQ(faces.back().familyName, "DejaVu Sans Mono");
  EXPECT_EQ(faces.back().url, mono);
  EXPECT_EQ(faces.back().weight, 700);
  EXPECT_EQ(faces.back().metrics.unitsPerEm, 2048);
  EXPECT_GT(faces.back().metrics.ascender, 0);
  EXPECT_LT(faces.back().metrics.descender, 0);

  EXPECT_EQ(errorCode(mono), static_cast<long>(CTFontManagerError::alreadyRegistered));
  EXPECT_EQ(CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size(), faces.size());
}

TEST(CTFontManagerTest, TheSystemFontsFacesCountAsRegisteredWithoutBeingListed) {
  EXPECT_EQ(errorCode(fileURL(kDejaVu / "DejaVuSans.ttf")), static_cast<long>(CTFontManagerError::alreadyRegistered));
  EXPECT_FALSE(isRegistered("DejaVuSans"));
}

TEST(CTFontManagerTest, RefusesWhatIsNoFontFileAndRegistersNothing) {
  const auto folder = morvik::testing::makeTemporaryDirectory("coretext");
  morvik::testing::writeFile(folder / "notes.ttf", "not a font");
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
