#include "platform/coretext/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

std::set<std::string> filesIn(FcFontSet* fonts) {
  std::set<std::string> files;
  for (int index = 0; fonts != nullptr && index < fonts->nfont; ++index) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) == FcResultMatch) {
      files.insert(reinterpret_cast<const char*>(file));
    }
  }
  return files;
}

// Text must measure the same on every machine: the configuration Pango
// resolves fonts through holds no installed font, only the system font's
// stand-in and the files registered in this process.
TEST(FontRegistryTest, TheConfigurationHoldsOnlyTheSystemStandInAndRegisteredFiles) {
  std::set<std::string> expected = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  for (const auto& face : FontRegistry::shared().registeredFaces()) {
    expected.insert(face.url.path());
  }
  FontRegistry::shared().withConfiguration([&](FcConfig* config, std::uint64_t) {
    EXPECT_TRUE(filesIn(FcConfigGetFonts(config, FcSetSystem)).empty());
    EXPECT_EQ(filesIn(FcConfigGetFonts(config, FcSetApplication)), expected);
  });
  EXPECT_EQ(FontRegistry::shared().systemFace(false).postScriptName, "DejaVuSans");
  EXPECT_EQ(FontRegistry::shared().systemFace(true).postScriptName, "DejaVuSans-Bold");
}

}  // namespace
}  // namespace platform
