/*
 * Builds the login button and keeps its look in step with the settings it shares with its
 * controller. withType replaces didInit's white defaults with settings for the requested style. It
 * then asks the installed maker for a controller, lets it load the configuration, sets the desired
 * size and title type, derives height, logo, font and width, applies the appearance and reports
 * the show. The order matters: minimumWidth reads the font and logo size the height band sets, and
 * the appearance reads the width and height chosen. Later calls switch between loader and content
 * or adjust border and corners, updating settings and layer together.
 */
#include "login-ui/button/MVKLoginButton.h"

#include <algorithm>
#include <utility>

#include "core/appearance/Palette.h"
#include "login-ui/button/LoginButtonServices.h"
#include "login-ui/button/MVKLoginButtonImplementation.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

using platform::UIControlState;

}  // namespace

// Every button, however made, gets settings and a loader view here, so the other methods can
// dereference them; the controller stays empty.
void MVKLoginButton::didInit() {
  UIButton::didInit();
  implementation_ = std::make_shared<Implementation>();
  implementation_->settings = std::make_shared<LoginButtonSettings>(MVKLoginButtonStyle::white);
  loaderView_ = platform::make<platform::UIActivityIndicatorView>();
}

std::shared_ptr<MVKLoginButton> MVKLoginButton::withType(MVKLoginButtonStyle type,
                                                         std::weak_ptr<MVKLoginButtonObserverProtocol> observer) {
  // Height 30 falls in the 28–34 band and stays 30; width 50 is raised to the title's minimum
  // width if it falls short.
  return withType(type, MVKLoginButtonTextType::loginWithMorvikId, {50, 30}, std::move(observer));
}

std::shared_ptr<MVKLoginButton> MVKLoginButton::withType(MVKLoginButtonStyle type, MVKLoginButtonTextType textType,
                                                         platform::CGSize desiredSize,
                                                         std::weak_ptr<MVKLoginButtonObserverProtocol> observer) {
  auto button = platform::make<MVKLoginButton>(platform::CGRect::zero());
  button->implementation_->settings = std::make_shared<LoginButtonSettings>(type);
  const auto& makeController = LoginButtonServices::installed().makeController;
  // Stops the process when nothing is installed.
  if (!makeController) {
    platform::fatalError("A login button is made before the SDK's composition installed its controller's maker");
  }
  // The maker gets the button after its settings are replaced, so a controller that takes them
  // shares that object.
  const auto controller = makeController(button, std::move(observer));
  button->implementation_->controller = controller;
  // A configuration cached today may hide the button before it is sized.
  controller->loadRemoteConfig();
  // Sizing and appearance run even when the configuration already hid the button.
  button->implementation_->settings->setDesiredSize(desiredSize);
  button->implementation_->settings->setTextType(textType);
  button->applySizeRules();
  button->checkMinimumWidth();
  button->setupAppearance();
  // Sent even for a button already hidden.
  controller->sendShowEvent();
  return button;
}

void MVKLoginButton::applySizeRules() {
  LoginButtonSettings& settings = *implementation_->settings;
  const platform::CGFloat desired = settings.desiredSize().height;
  // E.g. desired 20 becomes 28; 33 becomes 32; 40 stays 40 with a 22-point logo; 80 becomes 64
  // with a 26-point logo and a 16-point font.
  if (desired < 28) {
    settings.setHeight(28);
  } else if (desired <= 34) {
    settings.setHeight(std::min<platform::CGFloat>(desired, 32));
  } else if (desired <= 50) {
    settings.setHeight(std::min<platform::CGFloat>(desired, 48));
    settings.setLogoSize({22, 22});
  } else {
    settings.setHeight(std::min<platform::CGFloat>(desired, 64));
    settings.setLogoSize({26, 26});
    settings.setFontSize(16);
  }
}

void MVKLoginButton::checkMinimumWidth() {
  LoginButtonSettings& settings = *implementation_->settings;
  const platform::CGFloat desired = settings.desiredSize().width;
  const platform::CGFloat minimum = settings.minimumWidth();
  // E.g. desired 50 with minimum 168 sets 168 and, when a controller exists, reports (50, 168); a
  // desired width at or above the minimum is kept and not reported.
  settings.setWidth(std::max(desired, minimum));
  if (desired < minimum && implementation_->controller) {
    implementation_->controller->sendWrongWidthEvent(desired, settings.width());
  }
}

void MVKLoginButton::setupAppearance() {
  LoginButtonSettings& settings = *implementation_->settings;
  titleLabel()->setFont(platform::UIFont::systemFont(settings.fontSize()));
  titleLabel()->setLineBreakMode(platform::NSLineBreakMode::byTruncatingTail);
  layer()->setBorderWidth(settings.borderWidth());
  layer()->setCornerRadius(settings.cornerRadius());
  layer()->setBorderColor(settings.borderColor()->cgColor());
  setTitleColor(settings.titleColor(), UIControlState::normal());
  // Any style other than green gets a white background.
  setBackgroundColor(settings.backgroundColor() != MVKLoginButtonStyle::green ? platform::UIColor::white()
                                                                              : Palette::primaryGreen());
  // Turns auto-resizing masks off so the fixed width and height constraints, computed once, decide
  // the size.
  setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      widthAnchor()->constraintEqualToConstant(settings.width()),
      heightAnchor()->constraintEqualToConstant(settings.height()),
  });
  const platform::CGFloat logoWidth = settings.logoSize().width;
  // One logo width on each side; together with the logo image that makes the three logo widths
  // minimumWidth adds to the title.
  setContentEdgeInsets({0, logoWidth, 0, logoWidth});
  // The default title goes up only when no personalised one did.
  if (!attemptToPersonalize()) {
    setTitle(settings.defaultTitle(), UIControlState::normal());
  }
  const auto logo = settings.renderTitleImage();
  setImage(logo, UIControlState::normal());
  setImage(logo, UIControlState::highlighted());
}

bool MVKLoginButton::isLoaderHidden() const {
  // The first read stores true without calling showContent.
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
  LoginButtonSettings& settings = *implementation_->settings;
  setImage(nullptr, UIControlState::normal());
  setImage(nullptr, UIControlState::highlighted());
  setTitle(std::nullopt, UIControlState::normal());
  // Centred from the computed width and height, not from the current bounds.
  loaderView_->setCenter({settings.width() * 0.5, settings.height() * 0.5});
  loaderView_->setColor(settings.loaderColor());
  loaderView_->startAnimating();
  addSubview(loaderView_);
  loaderView_->setExclusiveTouch(false);
}

void MVKLoginButton::showContent() {
  LoginButtonSettings& settings = *implementation_->settings;
  const auto logo = settings.renderTitleImage();
  setImage(logo, UIControlState::normal());
  setImage(logo, UIControlState::highlighted());
  loaderView_->removeFromSuperview();
  // Reads the keychain again, so a name that appeared or vanished meanwhile changes the title.
  if (!attemptToPersonalize()) {
    setTitle(settings.defaultTitle(), UIControlState::normal());
  }
  loaderView_->setExclusiveTouch(true);
}

void MVKLoginButton::setBorderColor(std::shared_ptr<platform::UIColor> color) {
  LoginButtonSettings& settings = *implementation_->settings;
  // Ignored for a green button or a null colour; otherwise the layer and the shared settings
  // change together.
  if (settings.backgroundColor() != MVKLoginButtonStyle::white || !color) {
    return;
  }
  layer()->setBorderColor(color->cgColor());
  settings.setBorderColor(std::move(color));
}

void MVKLoginButton::setCornerRadius(MVKCornerRadiusStyle style) {
  LoginButtonSettings& settings = *implementation_->settings;
  switch (style) {
    case MVKCornerRadiusStyle::square:
      settings.setCornerRadius(0);
      break;
    case MVKCornerRadiusStyle::rounded:
      settings.setCornerRadius(4);
      break;
    case MVKCornerRadiusStyle::capsule:
      // Uses the height set at creation, which is 0 for a plainly made button that was never
      // sized.
      settings.setCornerRadius(settings.height() * 0.5);
      break;
  }
  layer()->setCornerRadius(settings.cornerRadius());
}

bool MVKLoginButton::attemptToPersonalize() {
  LoginButtonSettings& settings = *implementation_->settings;
  // Before the SDK is first used there is no keychain to read: no name.
  const auto& sharedKeychain = LoginButtonServices::installed().sharedKeychain;
  // The getter is called again on each attempt; when none is installed, there is no name.
  const auto name = sharedKeychain ? settings.personalizedName(*sharedKeychain()) : std::nullopt;
  if (implementation_->controller) {
    // The controller learns the outcome either way, so the flag drops back to false once the name
    // is gone.
    implementation_->controller->setPersonalized(name.has_value());
  }
  if (!name) {
    return false;
  }
  setTitle(settings.personalizedTitle(*name), UIControlState::normal());
  return true;
}

// Only hides the view; it records no reason and notifies no observer.
void MVKLoginButton::hideButton() { setHidden(true); }

}  // namespace morvik
