#include "examples/partner-app/ProductionRun.h"

#include "examples/partner-app/DemoSteps.h"
#include "examples/simulated-phone/BankingApplication.h"
#include "examples/simulated-phone/ScreenCapture.h"

#include <iostream>
#include <string>
#include <vector>

namespace partnerdemo {
namespace {

using simulatedphone::BankingApplication;

// Writes what the application's window shows as `name`.png.
bool captured(const simulatedphone::ScreenCapture& screens, const PartnerApp& app, const std::string& name,
              const std::string& what) {
  const auto written = screens.write(*app.window(), name);
  if (written.isFailure()) {
    failed("the screen " + name + " could not be written: " + written.error());
    return false;
  }
  say("screen " + written.value().filename().string() + ": " + what);
  return true;
}

}  // namespace

int runOnProduction(const DemoOptions& options) {
  // The bank's user is the provider's demo user, signed in at the bank already.
  const std::string bankProvider = options.providerURL + authorizationPath;
  const std::vector<BankingApplication> banks{
      {"VORN", "vornidexternallogin", bankProvider, "demo", "demo"},
      {"ZuderuZuro Online", "morvikbankidexternallogin", bankProvider, "demo", "demo"},
  };
  for (const BankingApplication& bank : banks) {
    bank.install();
  }
  auto launched = launchPartner(options, morvik::MVKStandType::prom);
  if (launched.isFailure()) {
    return failed(launched.error());
  }
  PartnerApp& app = *launched.value().app;
  // Its redirect URI's scheme, as its Info.plist declares it: the banking
  // applications call back through it.
  launched.value().phone->registerApplicationScheme("org.morvik.partnerdemo");
  std::string installed;
  for (const BankingApplication& bank : banks) {
    installed += (installed.empty() ? "" : " and ") + ("\"" + bank.name() + "\" (" + bank.scheme() + ")");
  }
  say("the phone has the banking applications " + installed);

  const simulatedphone::ScreenCapture screens(options.screens);
  if (!captured(screens, app, "1-login-button", "the application's screen with the login button")) {
    return 1;
  }
  std::cout << "Production demo finished; its screens are in " << screens.folder().string() << std::endl;
  return 0;
}

}  // namespace partnerdemo
