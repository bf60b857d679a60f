/*
 * Builds a login button's look from its style and derives values from it on demand: the default
 * title for the text type, the minimum width that title and logo need, the logo scaled to the logo
 * size and the personalised title. The derived methods read the current fields on each call, so
 * they follow sizes set after construction.
 */
#include "login-ui/button/LoginButtonSettings.h"

#include "core/appearance/Palette.h"
#include "core/keychain/SharedKeychainServiceProtocol.h"
#include "core/resources/StringTable.h"
#include "kit/ImageAsset.h"
#include "platform/swift/String.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/image/UIGraphicsImageContext.h"
#include "platform/uikit/text/NSStringDrawing.h"

namespace morvik {
namespace {

using platform::UIColor;

// loginWithMorvikId, and any value outside the listed cases, falls through to the login-with
// entry.
StringTable::Plain titleEntry(MVKLoginButtonTextType type) {
  switch (type) {
    case MVKLoginButtonTextType::morvikId:
      return StringTable::Plain::uiLoginButtonMorvikId;
    case MVKLoginButtonTextType::fillWithMorvikId:
      return StringTable::Plain::uiLoginButtonFillWithMorvikId;
    case MVKLoginButtonTextType::continueWithMorvikId:
      return StringTable::Plain::uiLoginButtonContinueWithMorvikId;
    case MVKLoginButtonTextType::loginWithMorvikId:
      break;
  }
  return StringTable::Plain::uiLoginButtonLoginWithMorvikId;
}

}  // namespace

// backgroundColor_ keeps the style itself; each other field depends only on whether the style is
// white, so any non-white value gets the green look.
LoginButtonSettings::LoginButtonSettings(MVKLoginButtonStyle style) : backgroundColor_(style) {
  const bool white = style == MVKLoginButtonStyle::white;
  borderWidth_ = white ? 1 : 0;
  borderColor_ = white ? Palette::borderGray() : UIColor::clear();
  loaderColor_ = white ? UIColor::systemGray() : UIColor::white();
  titleColor_ = white ? UIColor::black() : UIColor::white();
  logoName_ = std::string(white ? ImageAsset::logoGreen().name() : ImageAsset::logoWhite().name());
}

std::string LoginButtonSettings::defaultTitle() const { return StringTable::text(titleEntry(textType_)); }

platform::CGFloat LoginButtonSettings::minimumWidth() const {
  const platform::NSAttributedStringAttributes attributes{.font = platform::UIFont::systemFont(fontSize_ + 2)};
  // E.g. a title 120 points wide in the 16-point font, with a 16-point logo, needs 120 + 48 = 168.
  return platform::NSStringSizeWithAttributes(defaultTitle(), attributes).width + 3 * logoSize_.width;
}

std::shared_ptr<platform::UIImage> LoginButtonSettings::renderTitleImage() const {
  const auto logo = ImageAsset(logoName_).imageIfPresent();
  if (!logo) {
    return nullptr;
  }
  // Not opaque, so the logo keeps its transparency; scale 0 means the screen's scale.
  platform::UIGraphicsBeginImageContextWithOptions(logoSize_, false, 0);
  logo->drawInRect({platform::CGPoint::zero(), logoSize_});
  auto scaled = platform::UIGraphicsGetImageFromCurrentImageContext();
  platform::UIGraphicsEndImageContext();
  // If the context yields no image, the logo is returned unscaled.
  return scaled ? scaled : logo;
}

std::optional<std::string> LoginButtonSettings::personalizedName(
    const SharedKeychainServiceProtocol& sharedKeychain) const {
  // The keychain is not read at all for the plain title.
  if (textType_ == MVKLoginButtonTextType::morvikId) {
    return std::nullopt;
  }
  auto data = sharedKeychain.getPersonalizedButtonData();
  if (!data || data->maskedName.empty()) {
    return std::nullopt;
  }
  return std::move(data->maskedName);
}

std::string LoginButtonSettings::personalizedTitle(const std::string& name) const {
  // With a 10-character default title, a 5-character name gets the "Login as" form; a 12-character
  // name shows alone after two spaces.
  if (platform::characterCount(defaultTitle()) >= platform::characterCount(name)) {
    return StringTable::text(StringTable::Format::uiLoginButtonLoginAsValue, {name});
  }
  return "  " + name;
}

}  // namespace morvik
