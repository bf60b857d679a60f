#pragma once

#include "identity/api/MVKAuthResponse.h"
#include "identity/api/MVKError.h"
#include "login-ui/button/MVKLoginButton.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIViewController.h"
#include "platform/swift/Result.h"

#include <memory>
#include <optional>
#include <string>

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

  // The SDK on the IFT-cloud test stand, under the application's name.
  void configure(const std::string& appName);
  // Puts the SDK's login button on the application's screen; a tap on it
  // starts the login. The button tells the application when it hides itself.
  const std::shared_ptr<morvik::MVKLoginButton>& placeLoginButton();
  bool loginButtonWasHidden() const { return hiddenButtons_->calls > 0; }
  // A login with a fresh state, nonce and PKCE pair, from the application's
  // screen; the SDK shows the authorization page over it.
  void startLogin();
  // The URL the application was opened with, read by the SDK: the response,
  // or why there is none or it does not belong to this login.
  platform::Result<std::shared_ptr<morvik::MVKAuthResponse>, std::string> handleCallback(const platform::URL& url);

  const std::string& codeVerifier() const { return codeVerifier_; }
  const std::string& state() const { return state_; }

private:
  struct HiddenButtons final : morvik::MVKLoginButtonObserverProtocol {
    void loginButtonWasHidden() override { ++calls; }
    int calls = 0;
  };

  std::shared_ptr<platform::UIViewController> screen_ = platform::make<platform::UIViewController>();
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
