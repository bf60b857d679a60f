// The partner demo: a partner's application signing a user in with the SDK
// against the local stand and the local OpenID provider (scripts/demo starts
// both and runs this). Each step prints one line; the first failure says what
// failed and ends the run with status 1.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Diagnostics.h"
#include "examples/partner-app/CabinetRun.h"
#include "examples/partner-app/CollectorReport.h"
#include "examples/partner-app/DemoOptions.h"
#include "examples/partner-app/DemoSteps.h"
#include "examples/partner-app/PartnerApp.h"
#include "examples/partner-app/ProductionRun.h"
#include "examples/partner-app/ProviderPageSignIn.h"
#include "examples/partner-app/StandListing.h"
#include "examples/simulated-phone/Person.h"
#include "examples/simulated-phone/ScreenCapture.h"
#include "examples/simulated-phone/SimulatedPhone.h"
#include "identity/api/MVKManager.h"
#include "platform/foundation/UUID.h"
#include "platform/webkit/WKBackForwardList.h"
#include "platform/webkit/WKWebView.h"

namespace partnerdemo {
namespace {

using simulatedphone::SimulatedPhone;

// The event of sendOtherAuth, the last step that reports one.
constexpr const char* lastReportedEvent = "Other Authorization";
constexpr std::chrono::milliseconds standPollInterval{50};

// "key value, key value": the parameters every event carries alike when
// `common`, else the event's own.
std::string describeParameters(const std::map<std::string, std::string>& parameters, bool common) {
  static const std::set<std::string> commonKeys{"sdkVersion", "channel", "partnerName",
                                                "clientId",   "logUid",  "TYPE_FRONT"};
  std::string text;
  for (const auto& [key, value] : parameters) {
    if (commonKeys.contains(key) == common) {
      text += (text.empty() ? "" : ", ") + key + " " + value;
    }
  }
  return text;
}

// Asks the stand with `look` now and then while the phone runs the SDK, until
// what it answers is a failure or `settled`; that last answer, and whether it
// settled in time.
template <typename Answer>
std::pair<std::optional<platform::Result<Answer, std::string>>, bool> watchStand(
    SimulatedPhone& phone, const std::function<platform::Result<Answer, std::string>()>& look,
    const std::function<bool(const Answer&)>& settled) {
  std::optional<platform::Result<Answer, std::string>> answer;
  const auto done = [&] { return answer && (answer->isFailure() || settled(answer->value())); };
  auto nextLook = std::chrono::steady_clock::now();
  const bool arrived = phone.runUntil([&] {
    if (!done() && std::chrono::steady_clock::now() >= nextLook) {
      nextLook = std::chrono::steady_clock::now() + standPollInterval;
      answer = look();
    }
    return done();
  });
  return {std::move(answer), arrived && answer->isSuccess()};
}

// Waits until the stand has been told that the session ended (the SDK tells
// it once the session's start has been answered), then shows what the phone's
// keychain still holds.
int confirmSessionEnded(SimulatedPhone& phone, const DemoOptions& options, const std::string& sessionId) {
  const auto [ended, arrived] = watchStand<std::vector<std::string>>(
      phone,
      [&] {
        return fetchStandListing(identityHost, options.identityPort, options.certificatePem(), "/stand/ended-sessions");
      },
      [&](const std::vector<std::string>& sessions) {
        return std::ranges::find(sessions, sessionId) != sessions.end();
      });
  if (!ended || ended->isFailure()) {
    return failed("the stand's ended sessions could not be read: " + (ended ? ended->error() : "no answer"));
  }
  if (!arrived) {
    return failed("the stand was never told that session " + sessionId + " ended");
  }
  say("the stand ended the session " + sessionId);
  std::string items;
  for (const std::string& service : phone.keychainServices()) {
    items += (items.empty() ? "" : ", ") + service;
  }
  say("the phone's keychain holds " + (items.empty() ? std::string("no item") : items));
  return 0;
}

// The user leaves the application, which sends what the click-stream still
// holds; waits until the stand's collector has the last event the demo
// caused, then lists what it received.
int reportClickStream(SimulatedPhone& phone, const DemoOptions& options) {
  phone.goToHomeScreen();
  say("the user went to the home screen");
  const auto [collected, arrived] = watchStand<CollectorReport>(
      phone, [&] { return CollectorReport::fetch(collectorHost, options.collectorPort, options.certificatePem()); },
      [](const CollectorReport& report) { return report.contains(lastReportedEvent); });
  if (!collected || collected->isFailure()) {
    return failed("the collector's list could not be read: " + (collected ? collected->error() : "no answer"));
  }
  if (!arrived) {
    return failed("the collector never received \"" + std::string(lastReportedEvent) + "\"");
  }
  const CollectorReport& report = collected->value();
  const std::vector<CollectorReport::Event> events = report.events();
  const auto counted = [](std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  say("the collector received " + counted(report.batches.size(), "batch", "batches") + " of " +
      counted(events.size(), "event", "events") + ":");
  for (const CollectorReport::Event& event : events) {
    say("  " + event.name + " (" + describeParameters(event.parameters, false) + ")");
  }
  say("  each with " + describeParameters(events.back().parameters, true));
  return 0;
}

int run(const DemoOptions& options) {
  if (options.verbose) {
    morvik::setDiagnosticSink([](std::string_view text) { std::cout << text << std::endl; });
  }
  if (options.production) {
    return runOnProduction(options);
  }
  if (options.cabinet) {
    return runCabinet(options);
  }
  auto launched = launchPartner(options, morvik::MVKStandType::iftCloud);
  if (launched.isFailure()) {
    return failed(launched.error());
  }
  const std::unique_ptr<SimulatedPhone>& phone = launched.value().phone;
  PartnerApp& app = *launched.value().app;
  const auto& button = app.loginButton();

  const simulatedphone::Person person(app.window());
  phone->runUntilStill(*app.window());
  person.tap(*button);
  say("the user tapped the login button");
  std::shared_ptr<platform::WKWebView> webView;
  if (!phone->runUntil([&] { return (webView = person.seenWebView()) != nullptr; }) ||
      !phone->runUntilStill(*app.window())) {
    return failed("the SDK showed no authorization page for the login");
  }
  say("the SDK showed the authorization page over the application's screen: " +
      outline(webView->backForwardList()->currentItem()->initialURL()));
  if (const auto failure = captureScreen(simulatedphone::ScreenCapture(options.screens), *app.window(),
                                         "test-stand-sign-in", "the provider's sign-in page where the SDK shows it")) {
    return failed(*failure);
  }

  const auto callback = signInOnTheProvidersPage(*phone, app.window(), demoLogin, demoPassword);
  if (callback.isFailure()) {
    return failed("the user could not sign in at the provider: " + callback.error());
  }
  if (const auto response = finishSignIn(app, callback.value(), options); response.isFailure()) {
    return failed(response.error());
  }

  // The partner's back end names the user's session with a UUID.
  const std::string sessionId = platform::UUID().uuidString();
  morvik::MVKManager::startSession(sessionId);
  say("startSession(\"" + sessionId + "\")");

  morvik::MVKManager::sendOtherAuth(morvik::MVKAuthServiceType::google, morvik::MVKResult::success,
                                    morvik::MVKUserAuthorizationType::existingUser);
  say("sendOtherAuth: a login through Google by an existing user");

  morvik::MVKManager::logoutSession();
  say("logoutSession()");
  if (const int status = confirmSessionEnded(*phone, options, sessionId); status != 0) {
    return status;
  }

  if (const int status = reportClickStream(*phone, options); status != 0) {
    return status;
  }
  std::cout << "Demo finished." << std::endl;
  return 0;
}

}  // namespace
}  // namespace partnerdemo

int main(int argc, char** argv) {
  const auto options = partnerdemo::DemoOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (options.isFailure()) {
    std::cerr << "partner-app: " << options.error() << "\n" << partnerdemo::DemoOptions::usage();
    return 2;
  }
  return partnerdemo::run(options.value());
}
