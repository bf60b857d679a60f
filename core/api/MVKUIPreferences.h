#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/api/Export.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/objc/NSObject.h"
#include "platform/swift/Result.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

namespace morvik {

// The partner's say in how the SDK's screens look: the partner application's
// name, an accent colour for the light and for the dark style, replacement
// medium and semibold fonts, and a flag carried along with them.
//
// The SDK keeps one shared object (the settings store's default
// preferences); merging other preferences into it applies the look to every
// screen at once: the palette's theme colour and the theme font entries.
// A missing value takes its default: the string table's default application
// name, the palette's primary green, no font, the flag off.
// Held by std::shared_ptr; main thread only, as merging changes the shared look.
class MORVIK_EXPORT MVKUIPreferences : public platform::NSObject {
public:
  // Nil arguments take their defaults; creating preferences changes nothing shared.
  MVKUIPreferences(std::optional<std::string> appName, std::shared_ptr<platform::UIColor> themeColorLight,
                   std::shared_ptr<platform::UIColor> themeColorDark, std::shared_ptr<platform::UIFont> semiboldFont,
                   std::shared_ptr<platform::UIFont> mediumFont, std::optional<bool> isShowErrorOnMain);

  const std::string& appName() const { return appName_; }
  void setAppName(std::string appName) { appName_ = std::move(appName); }
  // The colour setters take nil as the default colour, as the initializer does.
  const std::shared_ptr<platform::UIColor>& themeColorLight() const { return themeColorLight_; }
  void setThemeColorLight(std::shared_ptr<platform::UIColor> color);
  const std::shared_ptr<platform::UIColor>& themeColorDark() const { return themeColorDark_; }
  void setThemeColorDark(std::shared_ptr<platform::UIColor> color);
  const std::shared_ptr<platform::UIFont>& semiboldFont() const { return semiboldFont_; }
  void setSemiboldFont(std::shared_ptr<platform::UIFont> font) { semiboldFont_ = std::move(font); }
  const std::shared_ptr<platform::UIFont>& mediumFont() const { return mediumFont_; }
  void setMediumFont(std::shared_ptr<platform::UIFont> font) { mediumFont_ = std::move(font); }
  bool isShowErrorOnMain() const { return isShowErrorOnMain_; }
  void setIsShowErrorOnMain(bool isShowErrorOnMain) { isShowErrorOnMain_ = isShowErrorOnMain; }

  // Takes over the other's name, colours and flag, and its fonts where it has
  // them; nil keeps everything. Then applies the receiver's look: the theme
  // colour becomes its light and dark colours, and each font it carries
  // replaces its theme font entry (fonts once given stay for the process).
  void mergeWith(const std::shared_ptr<const MVKUIPreferences>& other);

  // Reads "partnerName", "themeColorLight", "themeColorDark" (hexadecimal
  // colour text) and "isShowErrorOnMain" each on its own: a missing key or
  // one of another type takes the default. Fonts are never read. Fails only
  // for a value that is not a JSON object.
  static platform::Result<std::shared_ptr<MVKUIPreferences>, platform::DecodingError> decode(
      const platform::Decoder& decoder);
  // Writes "partnerName" and "isShowErrorOnMain" only.
  platform::Json encode(platform::Encoder& encoder) const;

private:
  void apply() const;

  std::string appName_;
  std::shared_ptr<platform::UIColor> themeColorLight_;
  std::shared_ptr<platform::UIColor> themeColorDark_;
  std::shared_ptr<platform::UIFont> semiboldFont_;
  std::shared_ptr<platform::UIFont> mediumFont_;
  bool isShowErrorOnMain_;
};

}  // namespace morvik
