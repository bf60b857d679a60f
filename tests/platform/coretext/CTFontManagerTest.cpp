#include "platform/coretext/CTFontManager.h"

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(CTFontManagerTest, RegistersAFileOnceWithItsFamilyAndPostScriptName) {
  const URL mono = fileURL(kDejaVu / "DejaVuSansMono-Bold.ttf");
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(mono, CTFontManagerScope::process));

  const auto faces = CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process);
  ASSERT_FALSE(faces.empty());
  EXPECT_EQ(faces.back().postScriptName, "DejaVuSansMono-Bold");
  EXPECT_EQ(faces.back().familyName, "DejaVu Sans Mono");
  EXPECT_EQ(faces.back().url, mono);

  EXPECT_FALSE(CTFontManagerRegisterFontsForURL(mono, CTFontManagerScope::process)) << "already registered";
  EXPECT_EQ(CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size(), faces.size());
}

TEST(CTFontManagerTest, RefusesWhatIsNoFontFileAndRegistersNothing) {
  const auto folder = morvik::testing::makeTemporaryDirectory("coretext");
  morvik::testing::writeFile(folder / "notes.ttf", "not a font");
  const std::string https = "https://fonts.example/DejaVuSansMono-Oblique.ttf";
  const URL cases[] = {
      fileURL(folder / "notes.ttf"),
      fileURL(folder / "missing.ttf"),
      fileURL(folder),
      *URL::fromString(https),
  };
  const auto before = CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size();
  for (const URL& url : cases) {
    EXPECT_FALSE(CTFontManagerRegisterFontsForURL(url, CTFontManagerScope::process)) << url.absoluteString();
  }
  EXPECT_EQ(CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process).size(), before);
  EXPECT_FALSE(isRegistered("DejaVuSansMono-Oblique"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
