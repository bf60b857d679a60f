#pragma once

#include <memory>
#include <optional>
#include <string>

#include "identity/api/MVKAuthResponse.h"
#include "identity/api/MVKError.h"
#include "identity/api/MVKStandType.h"
#include "login-ui/button/MVKLoginButton.h"
#include "platform/foundation/url/URL.h"
#include "platform/swift/Result.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/UIWindowScene.h"

namespace partnerdemo {

// The partner application's own code: everything it does with the SDK goes
// through the SDK's public API (MVKManager, MVKAuthRequest, MVKUtils). It
// keeps what it needs between the login and the callback: the state, the
// nonce and the PKCE verifier, which its back end sends with the code.
// Main thread only, as the SDK is.
class PartnerApp {
public:
  static constexpr const char* clientId = "partner-demo";
  static constexpr const char* redirectUri = "org.morvik.partnerdemo://oidc-callback";
  // It signs its users on to partners' sites: it asks for an app token.
  static constexpr const char* scope = "openid profile mapp_sso";

  // Shows the application's screen in its key window, in an active scene.
  PartnerApp();
  ~PartnerApp();
  PartnerApp(const PartnerApp&) = delete;
  PartnerApp& operator=(const PartnerApp&) = delete;

  // The SDK on `stand`, under the application's name.
  void configure(const std::string& appName, morvik::MVKStandType stand);
  // Puts the SDK's login button in the middle of the application's screen; a
  // tap on it starts the login. The button tells the application when it
  // hides itself.
  const std::shared_ptr<morvik::MVKLoginButton>& placeLoginButton();
  const std::shared_ptr<morvik::MVKLoginButton>& loginButton() const { return loginButton_; }
  bool loginButtonWasHidden() const { return hiddenButtons_->calls > 0; }
  // A login with a fresh state, nonce and PKCE pair, from the application's
  // screen; the SDK shows the authorization page over it.
  void startLogin();
  // The URL the application was opened with, read by the SDK: the response,
  // or why there is none or it does not belong to this login.
  platform::Result<std::shared_ptr<morvik::MVKAuthResponse>, std::string> handleCallback(const platform::URL& url);

  const std::shared_ptr<platform::UIWindow>& window() const { return window_; }
  const std::string& codeVerifier() const { return codeVerifier_; }
  const std::string& state() const { return state_; }

private:
  struct HiddenButtons final : morvik::MVKLoginButtonObserverProtocol {
    void loginButtonWasHidden() override { ++calls; }
    int calls = 0;
  };

  std::shared_ptr<platform::UIViewController> screen_ = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UIWindowScene> scene_ = platform::make<platform::UIWindowScene>();
  std::shared_ptr<platform::UIWindow> window_ = platform::make<platform::UIWindow>();
  std::shared_ptr<HiddenButtons> hiddenButtons_ = std::make_shared<HiddenButtons>();
  std::shared_ptr<morvik::MVKLoginButton> loginButton_;
  std::shared_ptr<platform::NSObject> loginAction_;
  std::string state_;
  std::string nonce_;
  std::string codeVerifier_;
};

// "serviceNotAvailable: The service is temporarily unavailable", for printing.
std::string describe(const morvik::MVKError& error);

}  // namespace partnerdemo
