#pragma once

#include <memory>
#include <optional>
#include <string>

#include "examples/partner-app/DemoOptions.h"
#include "examples/partner-app/PartnerApp.h"
#include "examples/simulated-phone/ScreenCapture.h"
#include "examples/simulated-phone/SimulatedPhone.h"
#include "identity/api/MVKAuthResponse.h"
#include "identity/api/MVKStandType.h"
#include "platform/foundation/url/URL.h"
#include "platform/swift/Result.h"

// The steps both of the demo's runs take, and how they print.
namespace partnerdemo {

constexpr const char* identityHost = "id.stand.test";
constexpr const char* cabinetHost = "cabinet.stand.test";
constexpr const char* collectorHost = "collector.stand.test";
// The partner's site, which lets in the users of its Morvik ID client.
constexpr const char* partnerHost = "partner.stand.test";
constexpr const char* partnerClientId = "partner-offers";
constexpr const char* authorizationPath = "/DravoFront/oidc/zuderuzuro_id/authorize.do";
// The provider's test user, who is also the banks' user.
constexpr const char* demoLogin = "demo";
constexpr const char* demoPassword = "demo";

// One step done, as one indented line.
void say(const std::string& line);
// Names the failure; the run's status.
int failed(const std::string& what);
std::string orNil(const std::optional<std::string>& text);
// "https://host/path (a, b, c)": a URL without its query values, which are long.
std::string outline(const platform::URL& url);

// The phone with the partner application installed and started on `stand`:
// the SDK configured, the stand's remote configuration received, the login
// button on the screen, and the URLs of its redirect URI's scheme kept for
// it as the phone opens it with them.
struct RunningPartner {
  std::unique_ptr<simulatedphone::SimulatedPhone> phone;
  std::unique_ptr<PartnerApp> app;
};
platform::Result<RunningPartner, std::string> launchPartner(const DemoOptions& options, morvik::MVKStandType stand);

// Writes what `window` shows now as the screen `name`.png and says so,
// naming it `what`; what went wrong, or nothing.
std::optional<std::string> captureScreen(const simulatedphone::ScreenCapture& screens, const platform::UIWindow& window,
                                         const std::string& name, const std::string& what);

// The application reads the callback it was opened with and its back end
// exchanges the code; the response, or what failed.
platform::Result<std::shared_ptr<morvik::MVKAuthResponse>, std::string> finishSignIn(PartnerApp& app,
                                                                                     const platform::URL& callback,
                                                                                     const DemoOptions& options);

}  // namespace partnerdemo
