/*
 * The steps the demo's runs share. launchPartner starts the simulated phone with the four stand
 * hosts mapped to their loopback ports, installs the partner bundle with its strings pointed at
 * those hosts, configures the SDK, waits for the stand's remote configuration and places the login
 * button; the RunningPartner it returns owns both phone and application. captureScreen and
 * finishSignIn then work on those parts, and say and failed print progress and the failure. Each
 * step returns what went wrong as text and leaves it to the run to stop.
 */
#include "examples/partner-app/DemoSteps.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

#include "examples/partner-app/PartnerBackEnd.h"
#include "examples/partner-app/PartnerBundle.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/swift/Double.h"

namespace partnerdemo {
namespace {

using Launched = platform::Result<RunningPartner, std::string>;

// launchPartner polls standard defaults for this key to learn that the remote configuration
// arrived.
constexpr const char* remoteConfigKey = "morvikIdRemoteConfig";
// The SDK's shared keychain group, which a host lists in its entitlements.
constexpr const char* sdkKeychainGroup = "com.morvik.id.shared";

// The string-table entries that name a stand's hosts, which the bundle points
// at the local stand. On production the web page comes from the remote
// configuration, which names the provider.
std::map<std::string, std::string> standHostEntries(morvik::MVKStandType stand, const DemoOptions& options) {
  // Only prom gets production keys; any other stand gets the IFT cloud keys, including the web
  // page URL built as providerURL plus authorizationPath.
  if (stand == morvik::MVKStandType::prom) {
    return {{"network.hosts.morvik-id-prom", identityHost},
            {"network.hosts.personal-cabinet-prom", cabinetHost},
            {"network.urls.analytics", collectorHost}};
  }
  return {{"network.hosts.morvikId-ift-cloud", identityHost},
          {"network.hosts.personal-cabinet-ift", cabinetHost},
          {"network.urls.analytics-ift", collectorHost},
          {"network.urls.ift-cloud-oidc-web-page", options.providerURL + authorizationPath}};
}

// The same split as standHostEntries: every stand but prom is printed as IFT cloud.
const char* standName(morvik::MVKStandType stand) {
  return stand == morvik::MVKStandType::prom ? "production" : "IFT cloud";
}

}  // namespace

void say(const std::string& line) { std::cout << "  " << line << std::endl; }

// Returns 1 so a run can end with `return failed(...)` as its exit status.
int failed(const std::string& what) {
  std::cout << "FAILED: " << what << std::endl;
  return 1;
}

// A present value is quoted, so an empty string prints as "" and stays distinct from a missing
// one, which prints nil.
std::string orNil(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "nil"; }

std::string outline(const platform::URL& url) {
  const std::optional<platform::URLComponents> components = platform::URLComponents::fromString(url.absoluteString());
  if (!components) {
    return url.absoluteString();
  }
  std::string names;
  for (const platform::URLQueryItem& item : components->queryItems().value_or(std::vector<platform::URLQueryItem>{})) {
    names += (names.empty() ? "" : ", ") + item.name;
  }
  platform::URLComponents bare = *components;
  bare.setQueryItems(std::nullopt);
  return bare.string() + (names.empty() ? "" : " (" + names + ")");
}

Launched launchPartner(const DemoOptions& options, morvik::MVKStandType stand) {
  RunningPartner partner;
  // Each stand host is mapped to the loopback port the options give it, and the phone trusts the
  // PEM copy of the authority's certificate.
  partner.phone = simulatedphone::SimulatedPhone::start({{identityHost, options.identityPort},
                                                         {cabinetHost, options.cabinetPort},
                                                         {collectorHost, options.collectorPort},
                                                         {partnerHost, options.partnerPort}},
                                                        options.certificatePem());
  if (!partner.phone) {
    return Launched::failure("no folder for the simulated phone in " + std::filesystem::temp_directory_path().string());
  }
  const PartnerBundle bundle{
      .name = "Partner Demo",
      .identifier = "org.morvik.partnerdemo",
      .teamPrefix = "PDEMO12345.",
      .sharedKeychainGroups = {sdkKeychainGroup},
      .localizableOverrides = standHostEntries(stand, options),
      .queriedSchemes = {"vornidexternallogin", "morvikbankidexternallogin"},
      .certificate = options.certificate,
  };
  // The bundle goes into the phone's own folder as PartnerDemo.app; a failed install ends the
  // launch with the install's reason.
  if (const auto installed = bundle.install(partner.phone->folder() / "PartnerDemo.app", MORVIK_RESOURCE_BUNDLE_DIR);
      installed.isFailure()) {
    return Launched::failure(installed.error());
  }
  // Its redirect URI's scheme, as its Info.plist declares it: the provider's
  // page and the banking applications call it back through it.
  partner.phone->registerApplicationScheme(bundle.identifier);
  std::cout << "Partner demo: \"" << bundle.name << "\" signs a user in with the SDK, the local stand standing in "
            << "for the " << standName(stand) << " stand" << std::endl;

  // Held by unique_ptr because LoginAction keeps a reference to the application: moving
  // RunningPartner moves the pointer, not the PartnerApp, so that reference stays valid.
  partner.app = std::make_unique<PartnerApp>();
  partner.app->configure(bundle.name, stand);
  say("configured the SDK: client " + std::string(PartnerApp::clientId) + ", stand " + standName(stand) + " (" +
      identityHost + ")");
  // A user takes a moment before tapping the login; meanwhile the SDK fetches
  // the stand's configuration, which turns its features on, and keeps it in
  // the application's standard defaults.
  if (!partner.phone->runUntil(
          [] { return platform::UserDefaults::standard()->objectForKey(remoteConfigKey).has_value(); })) {
    // runUntil gave up before the key appeared, so nothing after this would see the stand's
    // features.
    return Launched::failure("the SDK did not receive the stand's remote configuration");
  }
  say("the SDK received the stand's remote configuration");

  const auto& button = partner.app->placeLoginButton();
  // Either signal counts: the observer's count of hide calls or the button's hidden state.
  if (partner.app->loginButtonWasHidden() || button->isHidden()) {
    return Launched::failure(
        "the login button hid itself: the stand's configuration blocks the client or the SDK's version");
  }
  // The size the button holds itself to, whatever frame the partner gave it.
  const platform::CGSize size = button->systemLayoutSizeFitting({0, 0});
  say("placed the login button: \"" + button->title(platform::UIControlState::normal()).value_or("") + "\", " +
      platform::doubleDescription(size.width) + " x " + platform::doubleDescription(size.height));
  return Launched::success(std::move(partner));
}

std::optional<std::string> captureScreen(const simulatedphone::ScreenCapture& screens, const platform::UIWindow& window,
                                         const std::string& name, const std::string& what) {
  // Success returns nullopt, so callers can write `if (const auto failure = captureScreen(...))`.
  const auto written = screens.write(window, name);
  if (written.isFailure()) {
    return "the screen " + name + " could not be written: " + written.error();
  }
  say("screen " + written.value().filename().string() + ": " + what);
  return std::nullopt;
}

platform::Result<std::shared_ptr<morvik::MVKAuthResponse>, std::string> finishSignIn(PartnerApp& app,
                                                                                     const platform::URL& callback,
                                                                                     const DemoOptions& options) {
  using SignedIn = platform::Result<std::shared_ptr<morvik::MVKAuthResponse>, std::string>;
  // handleCallback has already refused an unreadable callback, a failed login and a state or nonce
  // mismatch; that failure is passed on unchanged.
  const auto response = app.handleCallback(callback);
  if (response.isFailure()) {
    return response;
  }
  const morvik::MVKAuthResponse& auth = *response.value();
  say("MVKAuthResponse: isSuccess " + std::string(auth.isSuccess() ? "true" : "false") + ", state " +
      orNil(auth.state()) + ", nonce \"" + auth.nonce() + "\", authCode " + orNil(auth.authCode()) + ", appToken " +
      orNil(auth.appToken()) + ", error " + orNil(auth.error()));

  // The back end posts to the provider's /token endpoint with the same client and redirect URI as
  // the request, trusting the PEM certificate.
  const PartnerBackEnd backEnd(
      {options.providerURL + "/token", PartnerApp::clientId, PartnerApp::redirectUri, options.certificatePem()});
  // A missing code is sent as an empty string. The verifier is the one from the latest startLogin,
  // so a second login started before this point would change it.
  const auto tokens = backEnd.exchange(auth.authCode().value_or(""), app.codeVerifier());
  if (tokens.isFailure()) {
    return SignedIn::failure("the back end could not exchange the code: " + tokens.error());
  }
  say("back end exchanged the code with its PKCE verifier: " + tokens.value().tokenType + " access token (" +
      std::to_string(tokens.value().expiresIn) + " s) and an ID token");
  // The tokens are only printed; the caller gets the SDK's response.
  return response;
}

}  // namespace partnerdemo
