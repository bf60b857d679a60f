#pragma once

#include <memory>
#include <optional>

#include "core/api/Export.h"
#include "login-ui/button/MVKLoginButtonObserverProtocol.h"
#include "login-ui/button/MVKLoginButtonTypes.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"

namespace morvik {

// The button a partner places to offer a login with Morvik ID: the Morvik
// logo beside a title, green filled or white with a grey border. It sizes
// itself once, from the size asked for: the height clamped to bands (28;
// up to 32; up to 48 with a larger logo; up to 64 with a larger logo and
// font), the width never below what its title needs. It shows "Login as …"
// when another application of the group left the user's masked name in the
// shared keychain, and hides itself for good when the remote configuration
// blocks the partner's client or this SDK's version, telling the observer.
// It starts no login itself: the partner adds its own target and action.
//
// Made by `withType` (with a controller that loads the configuration and
// reports the button's analytics events) or plainly by `make<MVKLoginButton>`
// (a white button with no controller and no appearance). Main thread only.
class MORVIK_EXPORT MVKLoginButton : public platform::UIButton {
public:
  using UIButton::UIButton;

  // The "login with" title at a desired size of 50 × 30.
  static std::shared_ptr<MVKLoginButton> withType(MVKLoginButtonStyle type,
                                                  std::weak_ptr<MVKLoginButtonObserverProtocol> observer);
  static std::shared_ptr<MVKLoginButton> withType(MVKLoginButtonStyle type, MVKLoginButtonTextType textType,
                                                  platform::CGSize desiredSize,
                                                  std::weak_ptr<MVKLoginButtonObserverProtocol> observer);

  // True until set (and stored as true on the first read).
  bool isLoaderHidden() const;
  // False swaps the logo and title for a spinning loader; true brings them back.
  void setIsLoaderHidden(bool hidden);

  // Only a white button has a border to colour; a green one ignores it.
  void setBorderColor(std::shared_ptr<platform::UIColor> color);
  // Square, 4 points, or half the button's height.
  void setCornerRadius(MVKCornerRadiusStyle style);
  // Puts the personalised title up when the shared keychain holds a name,
  // and tells whether it did.
  bool attemptToPersonalize();
  void hideButton();

  const std::shared_ptr<platform::UIActivityIndicatorView>& loaderView() const { return loaderView_; }

  // The SDK's side of the button (its look, which its controller shares, and
  // the controller); opaque to a partner.
  struct Implementation;
  const Implementation& implementation() const { return *implementation_; }

protected:
  void didInit() override;

private:
  void applySizeRules();
  void checkMinimumWidth();
  void setupAppearance();
  void showContent();
  void showLoader();

  mutable std::optional<bool> isLoaderHidden_;
  std::shared_ptr<Implementation> implementation_;
  std::shared_ptr<platform::UIActivityIndicatorView> loaderView_;
};

}  // namespace morvik
