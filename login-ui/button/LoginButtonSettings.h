#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/settings/LoginButtonSettingsProtocol.h"
#include "login-ui/button/MVKLoginButtonTypes.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/image/UIImage.h"

namespace morvik {

class SharedKeychainServiceProtocol;

// The look of one login button: its style's defaults, then the size rules'
// results. The button and its controller share one object, so the settings
// store reports what the button shows. Main thread only; held by
// std::shared_ptr.
class LoginButtonSettings final : public LoginButtonSettingsProtocol {
public:
  // The style's defaults: green has a clear border of width 0, a white
  // loader, a white title and the white logo; white a border of 1 in
  // border grey, a grey loader, a black title and the green logo. Both
  // start with the "login with" title, corners of 4, a 16 × 16 logo, a font
  // of 14 and no size.
  explicit LoginButtonSettings(MVKLoginButtonStyle style);

  // The style itself, which the appearance turns into a colour.
  MVKLoginButtonStyle backgroundColor() const { return backgroundColor_; }
  MVKLoginButtonTextType textType() const { return textType_; }
  void setTextType(MVKLoginButtonTextType type) { textType_ = type; }
  platform::CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(platform::CGFloat radius) { cornerRadius_ = radius; }
  platform::CGFloat borderWidth() const { return borderWidth_; }
  const std::shared_ptr<platform::UIColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::shared_ptr<platform::UIColor> color) { borderColor_ = std::move(color); }
  const std::shared_ptr<platform::UIColor>& loaderColor() const { return loaderColor_; }
  platform::CGSize desiredSize() const { return desiredSize_; }
  void setDesiredSize(platform::CGSize size) { desiredSize_ = size; }
  const std::shared_ptr<platform::UIColor>& titleColor() const { return titleColor_; }
  // An image of the resource bundle.
  const std::string& logoName() const { return logoName_; }
  platform::CGSize logoSize() const { return logoSize_; }
  void setLogoSize(platform::CGSize size) { logoSize_ = size; }
  platform::CGFloat fontSize() const { return fontSize_; }
  void setFontSize(platform::CGFloat size) { fontSize_ = size; }
  double height() const override { return height_; }
  void setHeight(platform::CGFloat height) { height_ = height; }
  double width() const override { return width_; }
  void setWidth(platform::CGFloat width) { width_ = width; }

  // The title of the text type, never the personalised one.
  std::string defaultTitle() const;
  // What the default title needs: its width on one line in the system font
  // two points larger than the button's, plus three logo widths.
  platform::CGFloat minimumWidth() const;
  // The logo drawn at `logoSize` at the screen's scale; nil when the bundle
  // has no such image.
  std::shared_ptr<platform::UIImage> renderTitleImage() const;
  // The masked name another application of the group left in the shared
  // keychain; never for the plain "Morvik ID" title, and an empty name is none.
  std::optional<std::string> personalizedName(const SharedKeychainServiceProtocol& sharedKeychain) const;
  // " Login as <name>" when the default title has at least as many
  // characters (as a person counts them) as the name, else two blanks and
  // the name.
  std::string personalizedTitle(const std::string& name) const;

  int colorStyleRawValue() const override { return static_cast<int>(backgroundColor_); }

private:
  MVKLoginButtonStyle backgroundColor_;
  MVKLoginButtonTextType textType_ = MVKLoginButtonTextType::loginWithMorvikId;
  platform::CGFloat cornerRadius_ = 4;
  platform::CGFloat borderWidth_;
  std::shared_ptr<platform::UIColor> borderColor_;
  std::shared_ptr<platform::UIColor> loaderColor_;
  platform::CGSize desiredSize_;
  std::shared_ptr<platform::UIColor> titleColor_;
  std::string logoName_;
  platform::CGSize logoSize_{16, 16};
  platform::CGFloat fontSize_ = 14;
  platform::CGFloat height_ = 0;
  platform::CGFloat width_ = 0;
};

}  // namespace morvik
