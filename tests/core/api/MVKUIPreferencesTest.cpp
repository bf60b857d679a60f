/*
 * Tests for MVKUIPreferences, the partner's display settings: app name, light and dark theme
 * colours, two optional fonts and the isShowErrorOnMain flag. Building or decoding an instance
 * only fills its own fields with defaults for whatever is absent. Only mergeWith pushes a look
 * into shared state: it replaces Palette::themeColor with a colour that follows the appearance,
 * and puts given fonts into the QVSansText theme entries. Encoding keeps just the name and the
 * flag, so a round trip brings the colours back as defaults.
 */
#include "core/api/MVKUIPreferences.h"

#include <gtest/gtest.h>

#include <string>

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "platform/coretext/CTFontManager.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::UIColor;
using platform::UIUserInterfaceStyle;

// Always opaque, so equality checks compare only the three components.
std::shared_ptr<UIColor> rgb(double red, double green, double blue) { return UIColor::withRed(red, green, blue, 1); }

// Resolves a possibly dynamic colour for one appearance, with no other traits set.
std::shared_ptr<UIColor> resolved(const UIColor& color, UIUserInterfaceStyle style) {
  platform::UITraitCollection traits;
  traits.userInterfaceStyle = style;
  return color.resolvedColor(traits);
}

// A nullptr colour or font and an empty name or flag all mean "not given", so the object must
// supply its own default for each.
std::shared_ptr<MVKUIPreferences> preferences(std::optional<std::string> appName,
                                              std::shared_ptr<UIColor> light = nullptr,
                                              std::shared_ptr<UIColor> dark = nullptr,
                                              std::shared_ptr<platform::UIFont> semibold = nullptr,
                                              std::shared_ptr<platform::UIFont> medium = nullptr,
                                              std::optional<bool> isShowErrorOnMain = std::nullopt) {
  return platform::make<MVKUIPreferences>(std::move(appName), std::move(light), std::move(dark), std::move(semibold),
                                          std::move(medium), isShowErrorOnMain);
}

// The date strategy plays no part in these keys; the Decoder just needs one.
platform::Result<std::shared_ptr<MVKUIPreferences>, platform::DecodingError> decode(const platform::Json& json) {
  return MVKUIPreferences::decode(platform::Decoder(json, platform::DateDecodingStrategy::deferredToDate));
}

// Partner fonts: Debian's DejaVu faces, registered as a partner application would.
class MVKUIPreferencesTest : public testing::SdkTest {
protected:
  // Registers the face for the process only when it cannot already be found by name, so repeated
  // calls across tests never register it twice; the returned font is always size 10.
  static std::shared_ptr<platform::UIFont> partnerFont(const std::string& postScriptName) {
    if (!platform::UIFont::withName(postScriptName, 10)) {
      platform::CTFontManagerRegisterFontsForURL(
          *platform::URL::fromString("file:///usr/share/fonts/truetype/dejavu/" + postScriptName + ".ttf"),
          platform::CTFontManagerScope::process);
    }
    return platform::UIFont::withName(postScriptName, 10);
  }
};

// Overrides the localised default-name text, so the test proves the name comes from the string
// table and not from a literal in the code.
class MVKUIPreferencesDefaultsTest : public testing::SdkTest {
protected:
  MVKUIPreferencesDefaultsTest()
      : SdkTest({.localizableOverrides = {{"ui.auth-choose.default-app-name", "Сервис партнёра"}}}) {}
};

// Colour defaults are the very primaryGreen object, not an equal copy, because EXPECT_EQ compares
// the shared pointers.
TEST_F(MVKUIPreferencesDefaultsTest, EveryAbsentValueTakesItsDefaultAndNothingSharedChanges) {
  const auto made = preferences(std::nullopt);
  EXPECT_EQ(made->appName(), "Сервис партнёра");
  EXPECT_EQ(made->themeColorLight(), Palette::primaryGreen());
  EXPECT_EQ(made->themeColorDark(), Palette::primaryGreen());
  // Pins primaryGreen to 33, 160, 56 out of 255, the same value HexColorTest reads from "#21A038".
  EXPECT_TRUE(Palette::primaryGreen()->isEqual(*rgb(33 / 255.0, 160 / 255.0, 56 / 255.0)));
  EXPECT_EQ(made->semiboldFont(), nullptr);
  EXPECT_EQ(made->mediumFont(), nullptr);
  EXPECT_FALSE(made->isShowErrorOnMain());

  // Setting red and then nullptr must fall back to green, and neither set reaches
  // Palette::themeColor, since only mergeWith applies a look.
  made->setThemeColorDark(rgb(1, 0, 0));
  made->setThemeColorDark(nullptr);
  EXPECT_EQ(made->themeColorDark(), Palette::primaryGreen()) << "a nil colour is the default";
  EXPECT_EQ(Palette::themeColor(), Palette::primaryGreen());
}

// Name, colours and flag are taken from the other object even when its values are only defaults,
// while a nullptr font leaves the receiver's font in place.
TEST_F(MVKUIPreferencesTest, MergingTakesOverNameColoursAndFlagButFontsOnlyWhereGiven) {
  const auto semibold = partnerFont("DejaVuSans-Bold");
  const auto medium = partnerFont("DejaVuSans");
  const auto receiver = preferences("Before", rgb(1, 0, 0), rgb(0, 0, 1), semibold, medium, true);
  const auto light = rgb(0, 1, 0);
  const auto dark = rgb(0.5, 0.5, 0.5);

  receiver->mergeWith(preferences("Shop", light, dark, nullptr, nullptr, false));
  EXPECT_EQ(receiver->appName(), "Shop");
  EXPECT_EQ(receiver->themeColorLight(), light);
  EXPECT_EQ(receiver->themeColorDark(), dark);
  EXPECT_EQ(receiver->semiboldFont(), semibold);
  EXPECT_EQ(receiver->mediumFont(), medium);
  EXPECT_FALSE(receiver->isShowErrorOnMain()) << "a false flag switches it off";

  const auto otherMedium = partnerFont("DejaVuSerif");
  // Only the medium font is given here, so the semibold one survives, while the absent name and
  // colours still overwrite the receiver with defaults.
  receiver->mergeWith(preferences(std::nullopt, nullptr, nullptr, nullptr, otherMedium, std::nullopt));
  EXPECT_EQ(receiver->mediumFont(), otherMedium);
  EXPECT_EQ(receiver->semiboldFont(), semibold);
  EXPECT_EQ(receiver->appName(), "Partner's Service") << "the other's default name is taken over too";
  EXPECT_EQ(receiver->themeColorLight(), Palette::primaryGreen());
}

// The receiver is a throwaway object; what is checked is the shared theme colour that the merge
// leaves behind.
TEST_F(MVKUIPreferencesTest, AfterMergingTheThemeColourFollowsTheAppearanceOnItsOwn) {
  const auto light = rgb(1, 0, 0);
  const auto dark = rgb(0, 0, 1);
  preferences(std::nullopt)->mergeWith(preferences("Shop", light, dark));

  const auto theme = Palette::themeColor();
  ASSERT_TRUE(theme->isDynamic());
  EXPECT_TRUE(resolved(*theme, UIUserInterfaceStyle::dark)->isEqual(*dark));
  EXPECT_TRUE(resolved(*theme, UIUserInterfaceStyle::light)->isEqual(*light));
  // An unspecified style resolves like light, so only an explicit dark style picks the dark value.
  EXPECT_TRUE(resolved(*theme, UIUserInterfaceStyle::unspecified)->isEqual(*light));

  // One colour object serves both appearances: reads follow the current traits.
  platform::UITraitCollection traits;
  traits.userInterfaceStyle = UIUserInterfaceStyle::dark;
  // Reading rgba without resolving goes by the current traits: under dark the blue (0, 0, 1) value
  // shows, under light the red (1, 0, 0) one.
  traits.performAsCurrent([&] { EXPECT_EQ(theme->rgba().blue, 1); });
  traits.userInterfaceStyle = UIUserInterfaceStyle::light;
  traits.performAsCurrent([&] { EXPECT_EQ(theme->rgba().red, 1); });
}

TEST_F(MVKUIPreferencesTest, MergingNothingReappliesTheReceiversOwnLook) {
  const auto medium = partnerFont("DejaVuSans");
  const auto receiver = preferences("Shop", rgb(1, 0, 0), rgb(0, 0, 1), nullptr, medium, true);
  // Clears the theme colour first, so the checks below can only pass if mergeWith(nullptr) applies
  // the receiver's own colours again.
  Palette::setThemeColor(nullptr);

  // With nothing to merge the receiver keeps every value, yet still pushes its colours and its one
  // given font to the shared entries.
  receiver->mergeWith(nullptr);
  EXPECT_EQ(receiver->appName(), "Shop");
  EXPECT_TRUE(receiver->isShowErrorOnMain());
  EXPECT_TRUE(resolved(*Palette::themeColor(), UIUserInterfaceStyle::dark)->isEqual(*rgb(0, 0, 1)));
  EXPECT_TRUE(resolved(*Palette::themeColor(), UIUserInterfaceStyle::light)->isEqual(*rgb(1, 0, 0)));
  EXPECT_EQ(QVSansText::themeMedium().customFont, medium);
}

// The theme entries keep the corporate face's name and path, but font(size) hands back the
// partner's face at the asked size.
TEST_F(MVKUIPreferencesTest, ThemeFontEntriesCarryThePartnersFontsForTheRestOfTheProcess) {
  const auto medium = partnerFont("DejaVuSans");
  const auto semibold = partnerFont("DejaVuSans-Bold");
  preferences(std::nullopt)->mergeWith(preferences("Shop", nullptr, nullptr, semibold, medium));

  const FontConvertible themeMedium = QVSansText::themeMedium();
  EXPECT_EQ(themeMedium.name, "QVSansText-Medium");
  EXPECT_EQ(themeMedium.path, "QVSansText-Medium.otf");
  EXPECT_EQ(themeMedium.font(16)->fontName(), "DejaVuSans");
  EXPECT_EQ(themeMedium.font(16)->pointSize(), 16);
  EXPECT_EQ(QVSansText::themeSemibold().name, "QVSansText-Semibold");
  EXPECT_EQ(QVSansText::themeSemibold().font(13)->fontName(), "DejaVuSans-Bold");
  // Only themeMedium and themeSemibold take partner fonts; medium still answers the bundled face.
  EXPECT_EQ(QVSansText::medium().customFont, nullptr) << "the plain entries are never replaced";
  EXPECT_EQ(QVSansText::medium().font(16)->fontName(), "QVSansText-Medium");

  // A later merge without fonts leaves the theme entries as the earlier merge set them.
  preferences(std::nullopt)->mergeWith(preferences("Other"));
  EXPECT_EQ(QVSansText::themeMedium().customFont, medium);
  EXPECT_EQ(QVSansText::themeSemibold().customFont, semibold);
}

// Each key is read on its own, and a missing key or a value of the wrong type falls back to the
// default without failing the decode.
TEST_F(MVKUIPreferencesTest, DecodesEachKeyOnItsOwnWithItsDefault) {
  const auto white = rgb(1, 1, 1);
  const auto black = rgb(0, 0, 0);
  const auto& green = Palette::primaryGreen();
  const struct {
    platform::Json json;
    std::string appName;
    std::shared_ptr<UIColor> light, dark;
    bool isShowErrorOnMain;
  } cases[] = {
      {platform::Json::object(), "Partner's Service", green, green, false},
      {{{"themeColorLight", "#fff"}}, "Partner's Service", white, green, false},
      {{{"themeColorDark", "12345"}}, "Partner's Service", green, black, false},
      {{{"partnerName", 5}, {"themeColorLight", 7}, {"themeColorDark", nullptr}, {"isShowErrorOnMain", "true"}},
       "Partner's Service",
       green,
       green,
       false},
      {{{"partnerName", "Shop"},
        {"themeColorLight", "000000"},
        {"themeColorDark", "#FFFFFF"},
        {"isShowErrorOnMain", true},
        {"mediumFont", "DejaVuSans"},
        {"semiboldFont", "DejaVuSans"}},
       "Shop",
       black,
       white,
       true},
  };
  for (const auto& example : cases) {
    const auto decoded = decode(example.json);
    ASSERT_TRUE(decoded.isSuccess()) << example.json;
    const auto& made = decoded.value();
    EXPECT_EQ(made->appName(), example.appName) << example.json;
    EXPECT_TRUE(made->themeColorLight()->isEqual(*example.light)) << example.json;
    EXPECT_TRUE(made->themeColorDark()->isEqual(*example.dark)) << example.json;
    EXPECT_EQ(made->isShowErrorOnMain(), example.isShowErrorOnMain) << example.json;
    EXPECT_EQ(made->mediumFont(), nullptr);
    EXPECT_EQ(made->semiboldFont(), nullptr);
  }
  // Decoding five documents changed nothing shared, so the theme colour is still the very green
  // object.
  EXPECT_EQ(Palette::themeColor(), green) << "decoding applies nothing";
}

// An empty object already decodes, so only a JSON value of another kind (array, string, number,
// bool, null) makes decoding fail.
TEST_F(MVKUIPreferencesTest, OnlyAValueThatIsNoObjectFailsToDecode) {
  const platform::Json cases[] = {platform::Json::array(), platform::Json("partnerName"), platform::Json(3),
                                  platform::Json(true), platform::Json(nullptr)};
  for (const auto& json : cases) {
    EXPECT_FALSE(decode(json).isSuccess()) << json;
  }
}

// The colours and the font are dropped on encoding, so decoding the output back gives green for
// the light colour.
TEST_F(MVKUIPreferencesTest, EncodesTheNameAndTheFlagOnly) {
  const auto made = preferences("Shop", rgb(1, 0, 0), rgb(0, 0, 1), partnerFont("DejaVuSans"), nullptr, true);
  platform::Encoder encoder;
  const platform::Json json = made->encode(encoder);
  EXPECT_EQ(json, (platform::Json{{"partnerName", "Shop"}, {"isShowErrorOnMain", true}}));

  const auto back = decode(json);
  ASSERT_TRUE(back.isSuccess());
  EXPECT_EQ(back.value()->appName(), "Shop");
  EXPECT_TRUE(back.value()->isShowErrorOnMain());
  EXPECT_TRUE(back.value()->themeColorLight()->isEqual(*Palette::primaryGreen()));
}

}  // namespace
}  // namespace morvik
