/*
 * Tests FontConvertible, an entry holding a face name, a family, a resource file and an optional
 * ready font. Asked for a size, it returns the ready font at that size when there is one;
 * otherwise it registers the named face from the resource bundle the first time it is needed and
 * returns that face. A face the bundle lacks ends the process with a fatal error naming the face
 * and its family.
 */
#include "core/appearance/FontConvertible.h"

#include <gtest/gtest.h>

#include <string>

#include "core/appearance/QVSansText.h"
#include "platform/coretext/CTFontManager.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class FontConvertibleTest : public testing::SdkTest {};

TEST_F(FontConvertibleTest, TheCorporateEntriesRegisterTheirFacesFromTheResourceBundleOnFirstUse) {
  // Before any entry is used no face of the family is known, which shows registration happens
  // lazily.
  EXPECT_TRUE(platform::UIFont::fontNamesForFamilyName("QV Sans Text").empty());
  for (const FontConvertible& entry : {QVSansText::bold(), QVSansText::medium(), QVSansText::semibold()}) {
    const auto font = entry.font(17);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName(), entry.name);
    EXPECT_EQ(font->familyName(), "QV Sans Text");
    EXPECT_EQ(font->pointSize(), 17);
  }
  // After first use all three faces appear under the family, listed in this order.
  EXPECT_EQ(platform::UIFont::fontNamesForFamilyName("QV Sans Text"),
            (std::vector<std::string>{"QVSansText-Bold", "QVSansText-Medium", "QVSansText-Semibold"}));

  // Snapshot of the process registrations, so a second use can be shown to add none.
  const auto registered = platform::CTFontManagerCopyRegisteredFontDescriptors(platform::CTFontManagerScope::process);
  EXPECT_EQ(QVSansText::medium().font(12)->pointSize(), 12);
  EXPECT_EQ(platform::CTFontManagerCopyRegisteredFontDescriptors(platform::CTFontManagerScope::process).size(),
            registered.size())
      << "a listed face is not registered again";
}

// A ready font short-circuits registration: DejaVuSans is answered at 21 points and the QV family
// stays empty.
TEST_F(FontConvertibleTest, AReadyFontIsAnsweredAtTheAskedSizeInsteadOfTheNamedFace) {
  const FontConvertible entry{"QVSansText-Light", "QV Sans Text", "QVSansText-Light.otf",
                              platform::UIFont::withName("DejaVuSans", 10)};

  const auto font = entry.font(21);
  EXPECT_EQ(font->fontName(), "DejaVuSans");
  EXPECT_EQ(font->pointSize(), 21);
  EXPECT_TRUE(platform::UIFont::fontNamesForFamilyName("QV Sans Text").empty()) << "nothing registered for it";
}

// FatalErrorTrap turns the fatal stop into a FatalErrorRaised exception, so the message can be
// checked; reaching FAIL means font() returned normally.
TEST_F(FontConvertibleTest, AFaceTheBundleDoesNotShipStopsTheProcess) {
  const FontConvertible entry{"QVSansText-Light", "QV Sans Text", "QVSansText-Light.otf", nullptr};
  testing::FatalErrorTrap trap;
  try {
    entry.font(14);
    FAIL() << "expected a fatal stop";
  } catch (const testing::FatalErrorRaised& raised) {
    EXPECT_EQ(raised.message, "Unable to initialize font 'QVSansText-Light' (QV Sans Text)");
  }
}

}  // namespace
}  // namespace morvik
