// A C++ host of the installed SDK: it sees only the installed headers and
// links only the installed libraries. It makes a PKCE pair and reads a
// callback for which no login was started and makes a plain login button;
// nothing goes to the network.
// Its main bundle is its own folder, where the SDK's resource bundle is
// copied as a partner ships it. Exits 0 when every answer is as expected.

#include <cstdio>
#include <memory>
#include <string>

#include "core/logging/Diagnostics.h"
#include "identity/api/MVKAuthRequest.h"
#include "identity/api/MVKManager.h"
#include "identity/api/MVKUtils.h"
#include "identity/api/MorvikIdSDKVersion.h"
#include "login-ui/button/MVKLoginButton.h"
#include "platform/foundation/url/URL.h"

namespace {

int failures = 0;

void check(bool holds, const char* what) {
  std::printf("%s %s\n", holds ? "ok    " : "FAILED", what);
  failures += holds ? 0 : 1;
}

}  // namespace

int main() {
  int diagnostics = 0;
  morvik::setDiagnosticSink([&](std::string_view) { ++diagnostics; });

  const std::string verifier = morvik::MVKUtils::createVerifier();
  const std::string challenge = morvik::MVKUtils::createChallenge(verifier);
  check(verifier.size() >= 43 && verifier.size() <= 128, "a PKCE verifier of 43 to 128 characters");
  check(challenge.size() == 43, "its S256 challenge, 43 characters");
  check(morvik::MVKAuthRequest::challengeMethod() == "S256", "the challenge method S256");

  std::shared_ptr<morvik::MVKAuthResponse> response;
  const auto callback = platform::URL::fromString("org.morvik.cxxhost://callback?state=unknown&code=c0de");
  check(callback.has_value(), "a callback URL");
  if (callback) {
    morvik::MVKManager::getResponseFrom(
        *callback, [&](const std::shared_ptr<morvik::MVKAuthResponse>& received) { response = received; });
  }
  check(response != nullptr, "the callback answered before the call returned");
  check(response && !response->isSuccess(), "a callback of no login started is no success");
  check(response && response->state() == "unknown", "the callback's state handed back");
  const auto button = platform::make<morvik::MVKLoginButton>(platform::CGRect{0, 0, 200, 40});
  button->setCornerRadius(morvik::MVKCornerRadiusStyle::square);
  check(button->isLoaderHidden() && button->layer()->cornerRadius() == 0, "a plain login button, square");
  check(MorvikIdSDKVersionNumber > 0, "the SDK's version number");
  std::printf("SDK %s; %d diagnostics\n", reinterpret_cast<const char*>(MorvikIdSDKVersionString), diagnostics);
  return failures == 0 ? 0 : 1;
}
