#pragma once

#include <memory>
#include <string>

#include "examples/simulated-phone/SimulatedPhone.h"
#include "platform/foundation/url/URL.h"
#include "platform/swift/Result.h"
#include "platform/uikit/UIWindow.h"

namespace partnerdemo {

// The person at the provider's sign-in page, drawn in whatever the SDK shows
// it in over `window`: taps the login field and types the login, taps the
// password field and types the password, taps "Sign in", and taps "Allow"
// when the provider asks for consent; each a touch through the window and
// keys of the keyboard. Done when the page sends the phone to the
// application's redirect URI. Each step prints one line. The URL the
// application was opened with, or what went wrong (no page, a page of
// another shape, the login refused, no callback).
platform::Result<platform::URL, std::string> signInOnTheProvidersPage(simulatedphone::SimulatedPhone& phone,
                                                                      const std::shared_ptr<platform::UIWindow>& window,
                                                                      const std::string& login,
                                                                      const std::string& password);

}  // namespace partnerdemo
