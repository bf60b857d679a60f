/*
 * The partner application's state and its calls into the SDK. The constructor builds the screen,
 * scene and window and connects the scene to the shared application, and the destructor
 * disconnects it. placeLoginButton puts the SDK button on the screen and routes its tap through
 * LoginAction to startLogin, which stores a fresh state, nonce and PKCE verifier. handleCallback
 * then checks a callback against that state and nonce, and the verifier is read by the back end's
 * code exchange.
 */
#include "examples/partner-app/PartnerApp.h"

#include "identity/api/MVKAuthRequest.h"
#include "identity/api/MVKManager.h"
#include "identity/api/MVKUtils.h"
#include "platform/uikit/UIApplication.h"

namespace partnerdemo {
namespace {

using CallbackResult = platform::Result<std::shared_ptr<morvik::MVKAuthResponse>, std::string>;

// A random value for the state and the nonce: a verifier has the entropy.
std::string randomToken() { return morvik::MVKUtils::createVerifier().substr(0, 22); }

// Each of the five listed types has a name; the final return covers any other value.
const char* typeName(morvik::MVKErrorType type) {
  switch (type) {
    case morvik::MVKErrorType::serviceError:
      return "serviceError";
    case morvik::MVKErrorType::serviceNotAvailable:
      return "serviceNotAvailable";
    case morvik::MVKErrorType::requiredRelogin:
      return "requiredRelogin";
    case morvik::MVKErrorType::unknown:
      return "unknown";
    case morvik::MVKErrorType::linkIsNotValid:
      return "linkIsNotValid";
  }
  return "unknown";
}

// The application's action for the button's tap.
class LoginAction final : public platform::NSObject {
public:
  explicit LoginAction(PartnerApp& app) : app_(app) {}
  // The action holds a reference, so the PartnerApp must outlive the button that targets it.
  void tapped(platform::UIControl& /*sender*/) { app_.startLogin(); }

private:
  PartnerApp& app_;
};

}  // namespace

PartnerApp::PartnerApp() {
  screen_->view()->setBackgroundColor(platform::UIColor::systemBackground());
  // The window in an active scene, as an application's is: the SDK's screens
  // find the key window, and its safe area, through the connected scenes.
  scene_->setActivationState(platform::UISceneActivationState::foregroundActive);
  window_->setWindowScene(scene_);
  platform::UIApplication::shared()->connectScene(scene_);
  window_->setRootViewController(screen_);
  // Made key last, once the scene is active and connected and the root controller is set.
  window_->makeKeyAndVisible();
}

// Takes this application's scene off the shared application's list when the application goes.
PartnerApp::~PartnerApp() { platform::UIApplication::shared()->disconnectScene(scene_); }

const std::shared_ptr<morvik::MVKLoginButton>& PartnerApp::placeLoginButton() {
  const platform::CGSize size{343, 48};
  loginButton_ = morvik::MVKLoginButton::withType(
      morvik::MVKLoginButtonStyle::green, morvik::MVKLoginButtonTextType::loginWithMorvikId, size, hiddenButtons_);
  // Centered in the window: for a 375 x 812 window the origin is ((375 - 343) / 2, (812 - 48) / 2)
  // = (16, 382).
  const platform::CGRect screen = window_->bounds();
  loginButton_->setFrame(
      {(screen.width() - size.width) / 2, (screen.height() - size.height) / 2, size.width, size.height});
  // The member holds the action for as long as the application lives.
  loginAction_ = platform::make<LoginAction>(*this);
  loginButton_->addTarget(loginAction_, platform::Selector::of("tapped", &LoginAction::tapped),
                          platform::UIControlEvents::touchUpInside());
  screen_->view()->addSubview(loginButton_);
  return loginButton_;
}

void PartnerApp::configure(const std::string& appName, morvik::MVKStandType stand) {
  morvik::MVKManager::initMorvikID(clientId, stand, appName, std::nullopt, nullptr, nullptr);
}

void PartnerApp::startLogin() {
  // Each login replaces all three values, so a callback from an earlier login fails the state
  // check in handleCallback.
  state_ = randomToken();
  nonce_ = randomToken();
  codeVerifier_ = morvik::MVKUtils::createVerifier();
  // Only the challenge is sent; the verifier stays here for the back end.
  auto request = platform::make<morvik::MVKAuthRequest>(scope, state_, nonce_, redirectUri, std::nullopt,
                                                        morvik::MVKUtils::createChallenge(codeVerifier_),
                                                        morvik::MVKAuthRequest::challengeMethod(), std::nullopt);
  morvik::MVKManager::auth(std::move(request), screen_);
}

CallbackResult PartnerApp::handleCallback(const platform::URL& url) {
  std::shared_ptr<morvik::MVKAuthResponse> received;
  // received is read right after this call, so only a response delivered during the call counts;
  // otherwise the result is the "could not read" failure.
  morvik::MVKManager::getResponseFrom(
      url, [&](const std::shared_ptr<morvik::MVKAuthResponse>& response) { received = response; });
  if (!received) {
    return CallbackResult::failure("the SDK could not read the callback " + url.absoluteString());
  }
  if (!received->isSuccess()) {
    return CallbackResult::failure("the login failed: " + received->error().value_or("no error text"));
  }
  // Both values must match those of the latest startLogin.
  if (received->state() != state_ || received->nonce() != nonce_) {
    return CallbackResult::failure("the callback does not belong to this login (state or nonce differ)");
  }
  return CallbackResult::success(std::move(received));
}

std::string describe(const morvik::MVKError& error) {
  // The message is added only if present: an unknown error without a message prints just
  // "unknown".
  return std::string(typeName(error.type())) + (error.message() ? ": " + *error.message() : "");
}

}  // namespace partnerdemo
