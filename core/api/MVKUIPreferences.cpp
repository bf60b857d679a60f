/*
 * Builds the partner's look preferences with their defaults filled in at construction, merges them
 * into the shared object, pushes the merged look to the palette's theme colour and the theme font
 * entries, and reads or writes them as JSON. After the constructor or a colour setter, both
 * colours are always set, because nil becomes the palette's primary green. Fonts may stay nil, and
 * applying the look then leaves their theme entries as they are. Decoding uses a keyed reader that
 * tolerates absent or mistyped keys, so the constructor's defaults cover them.
 */
#include "core/api/MVKUIPreferences.h"

#include <string_view>
#include <utility>

#include "core/appearance/HexColor.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {
namespace {

constexpr std::string_view kPartnerNameKey = "partnerName";
constexpr std::string_view kThemeColorLightKey = "themeColorLight";
constexpr std::string_view kThemeColorDarkKey = "themeColorDark";
constexpr std::string_view kIsShowErrorOnMainKey = "isShowErrorOnMain";

// Gives back the colour when there is one, else the fixed primary green object.
std::shared_ptr<platform::UIColor> colorOrDefault(std::shared_ptr<platform::UIColor> color) {
  return color ? std::move(color) : Palette::primaryGreen();
}

// A missing key yields nil, which the constructor turns into the default. Text that is present
// always yields a colour, because colorWithHex never fails, so text of an unexpected length
// becomes opaque black rather than the default.
std::shared_ptr<platform::UIColor> decodedColor(const platform::KeyedReader& reader, std::string_view key) {
  const auto text = reader.valueOrAbsent<std::string>(key);
  return text ? colorWithHex(*text) : nullptr;
}

}  // namespace

MVKUIPreferences::MVKUIPreferences(std::optional<std::string> appName,
                                   std::shared_ptr<platform::UIColor> themeColorLight,
                                   std::shared_ptr<platform::UIColor> themeColorDark,
                                   std::shared_ptr<platform::UIFont> semiboldFont,
                                   std::shared_ptr<platform::UIFont> mediumFont, std::optional<bool> isShowErrorOnMain)
    : appName_(appName ? std::move(*appName) : StringTable::text(StringTable::Plain::uiAuthChooseDefaultAppName)),
      themeColorLight_(colorOrDefault(std::move(themeColorLight))),
      themeColorDark_(colorOrDefault(std::move(themeColorDark))),
      semiboldFont_(std::move(semiboldFont)),
      mediumFont_(std::move(mediumFont)),
      isShowErrorOnMain_(isShowErrorOnMain.value_or(false)) {}

void MVKUIPreferences::setThemeColorLight(std::shared_ptr<platform::UIColor> color) {
  themeColorLight_ = colorOrDefault(std::move(color));
}

void MVKUIPreferences::setThemeColorDark(std::shared_ptr<platform::UIColor> color) {
  themeColorDark_ = colorOrDefault(std::move(color));
}

// Colours and the flag are copied whole. Fonts are copied only when the other has them, so a nil
// font never clears one the receiver holds. apply runs even for nil, reapplying the receiver's
// current look.
void MVKUIPreferences::mergeWith(const std::shared_ptr<const MVKUIPreferences>& other) {
  if (other) {
    appName_ = other->appName_;
    themeColorLight_ = other->themeColorLight_;
    themeColorDark_ = other->themeColorDark_;
    if (other->semiboldFont_) {
      semiboldFont_ = other->semiboldFont_;
    }
    if (other->mediumFont_) {
      mediumFont_ = other->mediumFont_;
    }
    isShowErrorOnMain_ = other->isShowErrorOnMain_;
  }
  apply();
}

void MVKUIPreferences::apply() const {
  Palette::setThemeColor(Palette::dynamic(themeColorLight_, themeColorDark_));
  // A nil font leaves its theme entry as it is. Nothing here resets an entry to the bundle face.
  if (mediumFont_) {
    QVSansText::setThemeMediumFont(mediumFont_);
  }
  if (semiboldFont_) {
    QVSansText::setThemeSemiboldFont(semiboldFont_);
  }
}

platform::Result<std::shared_ptr<MVKUIPreferences>, platform::DecodingError> MVKUIPreferences::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  // Fonts are passed as nil because JSON never carries them.
  auto preferences = platform::make<MVKUIPreferences>(
      reader.valueOrAbsent<std::string>(kPartnerNameKey), decodedColor(reader, kThemeColorLightKey),
      decodedColor(reader, kThemeColorDarkKey), nullptr, nullptr, reader.valueOrAbsent<bool>(kIsShowErrorOnMainKey));
  // The reader decides between success and failure; the preferences built above become the success
  // value.
  return std::move(reader).result(std::move(preferences));
}

platform::Json MVKUIPreferences::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set(kPartnerNameKey, appName_);
  writer.set(kIsShowErrorOnMainKey, isShowErrorOnMain_);
  return std::move(writer).json();
}

}  // namespace morvik
