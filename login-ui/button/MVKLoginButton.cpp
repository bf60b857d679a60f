#include "login-ui/button/MVKLoginButton.h"

#include <algorithm>
#include <utility>

#include "core/appearance/Palette.h"
#include "login-ui/button/LoginButtonServices.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

using platform::UIControlState;

}  // namespace

void MVKLoginButton::didInit() {
  UIButton::didInit();
  settings_ = std::make_shared<LoginButtonSettings>(MVKLoginButtonStyle::white);
  loaderView_ = platform::make<platform::UIActivityIndicatorView>();
}

std::shared_ptr<MVKLoginButton> MVKLoginButton::withType(MVKLoginButtonStyle type,
                                                         std::weak_ptr<MVKLoginButtonObserverProtocol> observer) {
  return withType(type, MVKLoginButtonTextType::loginWithMorvikId, {50, 30}, std::move(observer));
}

std::shared_ptr<MVKLoginButton> MVKLoginButton::withType(MVKLoginButtonStyle type, MVKLoginButtonTextType textType,
                                                         platform::CGSize desiredSize,
                                                         std::weak_ptr<MVKLoginButtonObserverProtocol> observer) {
  auto button = platform::make<MVKLoginButton>(platform::CGRect::zero());
  button->settings_ = std::make_shared<LoginButtonSettings>(type);
  const auto& makeController = LoginButtonServices::installed().makeController;
  if (!makeController) {
    platform::fatalError("A login button is made before the SDK's composition installed its controller's maker");
  }
  const auto controller = makeController(button, std::move(observer));
  button->controller_ = controller;
  // A configuration cached today may hide the button before it is sized.
  controller->loadRemoteConfig();
  button->settings_->setDesiredSize(desiredSize);
  button->settings_->setTextType(textType);
  button->applySizeRules();
  button->checkMinimumWidth();
  button->setupAppearance();
  controller->sendShowEvent();
  return button;
}

void MVKLoginButton::applySizeRules() {
  const platform::CGFloat desired = settings_->desiredSize().height;
  if (desired < 28) {
    settings_->setHeight(28);
  } else if (desired <= 34) {
    settings_->setHeight(std::min<platform::CGFloat>(desired, 32));
  } else if (desired <= 50) {
    settings_->setHeight(std::min<platform::CGFloat>(desired, 48));
    settings_->setLogoSize({22, 22});
  } else {
    settings_->setHeight(std::min<platform::CGFloat>(desired, 64));
    settings_->setLogoSize({26, 26});
    settings_->setFontSize(16);
  }
}

void MVKLoginButton::checkMinimumWidth() {
  const platform::CGFloat desired = settings_->desiredSize().width;
  const platform::CGFloat minimum = settings_->minimumWidth();
  settings_->setWidth(std::max(desired, minimum));
  if (desired < minimum && controller_) {
    controller_->sendWrongWidthEvent(desired, settings_->width());
  }
}

void MVKLoginButton::setupAppearance() {
  titleLabel()->setFont(platform::UIFont::systemFont(settings_->fontSize()));
  titleLabel()->setLineBreakMode(platform::NSLineBreakMode::byTruncatingTail);
  layer()->setBorderWidth(settings_->borderWidth());
  layer()->setCornerRadius(settings_->cornerRadius());
  layer()->setBorderColor(settings_->borderColor()->cgColor());
  setTitleColor(settings_->titleColor(), UIControlState::normal());
  setBackgroundColor(settings_->backgroundColor() != MVKLoginButtonStyle::green ? platform::UIColor::white()
                                                                                : Palette::primaryGreen());
  setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      widthAnchor()->constraintEqualToConstant(settings_->width()),
      heightAnchor()->constraintEqualToConstant(settings_->height()),
  });
  const platform::CGFloat logoWidth = settings_->logoSize().width;
  setContentEdgeInsets({0, logoWidth, 0, logoWidth});
  if (!attemptToPersonalize()) {
    setTitle(settings_->defaultTitle(), UIControlState::normal());
  }
  const auto logo = settings_->renderTitleImage();
  setImage(logo, UIControlState::normal());
  setImage(logo, UIControlState::highlighted());
}

bool MVKLoginButton::isLoaderHidden() const {
  if (!isLoaderHidden_) {
    isLoaderHidden_ = true;
  }
  return *isLoaderHidden_;
}

void MVKLoginButton::setIsLoaderHidden(bool hidden) {
  isLoaderHidden_ = hidden;
  if (hidden) {
    showContent();
  } else {
    showLoader();
  }
}

void MVKLoginButton::showLoader() {
  setImage(nullptr, UIControlState::normal());
  setImage(nullptr, UIControlState::highlighted());
  setTitle(std::nullopt, UIControlState::normal());
  loaderView_->setCenter({settings_->width() * 0.5, settings_->height() * 0.5});
  loaderView_->setColor(settings_->loaderColor());
  loaderView_->startAnimating();
  addSubview(loaderView_);
  loaderView_->setExclusiveTouch(false);
}

void MVKLoginButton::showContent() {
  const auto logo = settings_->renderTitleImage();
  setImage(logo, UIControlState::normal());
  setImage(logo, UIControlState::highlighted());
  loaderView_->removeFromSuperview();
  if (!attemptToPersonalize()) {
    setTitle(settings_->defaultTitle(), UIControlState::normal());
  }
  loaderView_->setExclusiveTouch(true);
}

void MVKLoginButton::setBorderColor(std::shared_ptr<platform::UIColor> color) {
  if (settings_->backgroundColor() != MVKLoginButtonStyle::white || !color) {
    return;
  }
  layer()->setBorderColor(color->cgColor());
  settings_->setBorderColor(std::move(color));
}

void MVKLoginButton::setCornerRadius(MVKCornerRadiusStyle style) {
  switch (style) {
    case MVKCornerRadiusStyle::square:
      settings_->setCornerRadius(0);
      break;
    case MVKCornerRadiusStyle::rounded:
      settings_->setCornerRadius(4);
      break;
    case MVKCornerRadiusStyle::capsule:
      settings_->setCornerRadius(settings_->height() * 0.5);
      break;
  }
  layer()->setCornerRadius(settings_->cornerRadius());
}

bool MVKLoginButton::attemptToPersonalize() {
  // Before the SDK is first used there is no keychain to read: no name.
  const auto& sharedKeychain = LoginButtonServices::installed().sharedKeychain;
  const auto name = sharedKeychain ? settings_->personalizedName(*sharedKeychain()) : std::nullopt;
  if (controller_) {
    controller_->setPersonalized(name.has_value());
  }
  if (!name) {
    return false;
  }
  setTitle(settings_->personalizedTitle(*name), UIControlState::normal());
  return true;
}

void MVKLoginButton::hideButton() { setHidden(true); }

}  // namespace morvik
