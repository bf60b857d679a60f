#include "examples/partner-app/ProductionRun.h"

#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "examples/partner-app/DemoSteps.h"
#include "examples/partner-app/PartnerSignOn.h"
#include "examples/partner-app/ProviderPageSignIn.h"
#include "examples/simulated-phone/BankingApplication.h"
#include "examples/simulated-phone/Person.h"
#include "examples/simulated-phone/ScreenCapture.h"

namespace partnerdemo {
namespace {

using simulatedphone::BankingApplication;

constexpr const char* continueText = "Continue";
constexpr const char* byPhoneText = "Log in by phone number";
constexpr const char* listTitle = "Choose application";
// The button that closes the web module, and the in-app browser.
constexpr const char* doneText = "Done";

// A person going through the SDK's screens on the production stand; each
// step answers what went wrong, nothing when it went as it should.
class ProductionTour {
public:
  using Failure = std::optional<std::string>;

  ProductionTour(const DemoOptions& options, RunningPartner& partner, std::vector<BankingApplication>& banks)
      : options_(options),
        phone_(*partner.phone),
        app_(*partner.app),
        person_(app_.window()),
        banks_(banks),
        screens_(options.screens) {}

  const std::filesystem::path& screensFolder() const { return screens_.folder(); }

  // Writes what the screen shows, once it is at rest, as `name`.png.
  Failure capture(const std::string& name, const std::string& what) {
    phone_.runUntilStill(*app_.window());
    return captureScreen(screens_, *app_.window(), name, what);
  }

  // The person taps the login button and the SDK shows its choice sheet.
  Failure tapLoginForTheChoice() {
    phone_.runUntilStill(*app_.window());
    person_.tap(*app_.loginButton());
    say("the user tapped the login button");
    if (!waitToSee(continueText)) {
      return std::string("the SDK showed no choice sheet");
    }
    say("the SDK showed its choice sheet: \"" + std::string(continueText) + "\" or \"" + byPhoneText + "\"");
    return std::nullopt;
  }

  Failure tap(const std::string& text) {
    phone_.runUntilStill(*app_.window());
    if (!person_.tapText(text)) {
      return "the screen shows no \"" + text + "\" to tap";
    }
    say("the user tapped \"" + text + "\"");
    return std::nullopt;
  }

  Failure waitForTheList() {
    if (!waitToSee(listTitle)) {
      return std::string("the SDK showed no list of banking applications");
    }
    std::string names;
    for (const BankingApplication& bank : banks_) {
      names += (names.empty() ? "\"" : ", \"") + bank.name() + "\"";
    }
    say("the SDK showed \"" + std::string(listTitle) + "\" with " + names);
    return std::nullopt;
  }

  // The SDK opens `bank` with its deep link, the bank calls the application
  // back and its back end exchanges the code. With `listAllowed` false, a
  // list of applications shown meanwhile is a failure.
  Failure signInThroughBank(const BankingApplication& bank, bool listAllowed) {
    const std::size_t visitsBefore = bank.visits().size();
    bool listShown = false;
    const bool calledBack = phone_.runUntil([&] {
      listShown = listShown || person_.sees(listTitle);
      const bool answered = bank.visits().size() > visitsBefore && !bank.visits().back().failure.empty();
      return phone_.hasApplicationURL() || answered;
    });
    if (bank.visits().size() == visitsBefore) {
      return "the SDK did not open \"" + bank.name() + "\"";
    }
    const BankingApplication::Visit& visit = bank.visits().back();
    say("the SDK opened \"" + bank.name() + "\" with the deep link " + outline(visit.deepLink));
    if (listShown && !listAllowed) {
      return "the SDK showed a list for its one banking application";
    }
    if (!visit.failure.empty()) {
      return "\"" + bank.name() + "\" did not call back: " + visit.failure;
    }
    if (!calledBack) {
      return "the application was never opened with the callback of \"" + bank.name() + "\"";
    }
    say("its user confirmed at the bank; \"" + bank.name() + "\" called the application back with " +
        outline(*visit.callback));
    const auto signedIn = finishSignIn(app_, *phone_.takeApplicationURL(), options_);
    if (signedIn.isFailure()) {
      return signedIn.error();
    }
    return std::nullopt;
  }

  // The person signs in on the provider's page by taps; the application
  // reads the callback the page sent it and its back end exchanges the code.
  Failure signInOnTheWebPage() {
    const auto callback = signInOnTheProvidersPage(phone_, app_.window(), demoLogin, demoPassword);
    if (callback.isFailure()) {
      return "the user could not sign in at the provider: " + callback.error();
    }
    if (const auto signedIn = finishSignIn(app_, callback.value(), options_); signedIn.isFailure()) {
      return signedIn.error();
    }
    return std::nullopt;
  }

  Failure waitForTheWebModule() {
    if (!waitToSee(doneText)) {
      return std::string("the SDK showed no web module");
    }
    say("the SDK showed the authorization page in its web module over the application's screen");
    return std::nullopt;
  }

  // The person taps "Done" and waits until what it closes has gone.
  Failure close(const std::string& what) {
    if (const Failure failure = tap(doneText)) {
      return failure;
    }
    if (!phone_.runUntil([&] { return !person_.sees(doneText); }) || !phone_.runUntilStill(*app_.window())) {
      return "\"" + std::string(doneText) + "\" did not close " + what;
    }
    return std::nullopt;
  }

  // The person taps the dimmed screen above a panel, which closes it, and
  // waits until its page has gone.
  Failure tapAboveThePanel() {
    phone_.runUntilStill(*app_.window());
    person_.tap(platform::CGPoint{20, 30});
    say("the user tapped above the panel");
    const bool closed = phone_.runUntil([&] {
      const auto page = person_.seenWebPage();
      return !page || page->url.host() != partnerHost;
    });
    if (!closed || !phone_.runUntilStill(*app_.window())) {
      return std::string("a tap above the partner's panel did not close it");
    }
    return std::nullopt;
  }

  Failure checkAndRefreshTheAppToken() { return checkAndRefreshAppToken(phone_, app_); }

  Failure signOnToThePartnerIn(morvik::MVKOpenInType openIn) {
    phone_.runUntilStill(*app_.window());
    return signOnToThePartner(phone_, person_, openIn);
  }

private:
  bool waitToSee(const std::string& text) {
    return phone_.runUntil([&] { return person_.sees(text); });
  }

  const DemoOptions& options_;
  simulatedphone::SimulatedPhone& phone_;
  PartnerApp& app_;
  simulatedphone::Person person_;
  std::vector<BankingApplication>& banks_;
  simulatedphone::ScreenCapture screens_;
};

}  // namespace

int runOnProduction(const DemoOptions& options) {
  // The bank's user is the provider's demo user, signed in at the bank already.
  const BankingApplication::Bank theBank{.authorizationEndpoint = options.providerURL + authorizationPath,
                                         .identityHost = identityHost,
                                         .identityPort = options.identityPort,
                                         .authorities = options.certificatePem(),
                                         .login = demoLogin,
                                         .password = demoPassword};
  std::vector<BankingApplication> banks{{"VORN", "vornidexternallogin", theBank}};
  if (!options.singleBank) {
    banks.emplace_back("ZuderuZuro Online", "morvikbankidexternallogin", theBank);
  }
  for (const BankingApplication& bank : banks) {
    bank.install();
  }
  auto launched = launchPartner(options, morvik::MVKStandType::prom);
  if (launched.isFailure()) {
    return failed(launched.error());
  }
  std::string installed;
  for (const BankingApplication& bank : banks) {
    installed += (installed.empty() ? "" : " and ") + ("\"" + bank.name() + "\" (" + bank.scheme() + ")");
  }
  say("the phone has the banking application" + std::string(banks.size() > 1 ? "s " : " ") + installed);

  ProductionTour tour(options, launched.value(), banks);
  const BankingApplication& vorn = banks.front();
  const std::vector<std::function<ProductionTour::Failure()>> twoBanks{
      [&] { return tour.capture("1-login-button", "the application's screen with the login button"); },
      // Two applications: the choice, then the list.
      [&] { return tour.tapLoginForTheChoice(); },
      [&] { return tour.capture("2-choice-sheet", "the choice sheet over the application's screen"); },
      [&] { return tour.tap(continueText); },
      [&] { return tour.waitForTheList(); },
      [&] { return tour.capture("3-banking-apps", "the list of the banking applications on the phone"); },
      [&] { return tour.tap(vorn.name()); },
      [&] { return tour.signInThroughBank(vorn, true); },
      // Logging in by phone number: the web page in the SDK's web module,
      // where the person signs in by taps.
      [&] { return tour.tapLoginForTheChoice(); },
      [&] { return tour.tap(byPhoneText); },
      [&] { return tour.waitForTheWebModule(); },
      [&] { return tour.capture("4-web-module", "the web module with the authorization page"); },
      [&] { return tour.signInOnTheWebPage(); },
  };
  const std::vector<std::function<ProductionTour::Failure()>> oneBank{
      // One application: the deep link without a list.
      [&] { return tour.tapLoginForTheChoice(); },
      [&] { return tour.tap(continueText); },
      [&] { return tour.signInThroughBank(vorn, false); },
      // The app token the bank's callback carried: checked, refreshed, then
      // signing the user on to the partner's site.
      [&] { return tour.checkAndRefreshTheAppToken(); },
      [&] { return tour.signOnToThePartnerIn(morvik::MVKOpenInType::webView); },
      [&] { return tour.capture("5-partner-sso", "the partner's page, signed in, in a panel"); },
      [&] { return tour.tapAboveThePanel(); },
      [&] { return tour.signOnToThePartnerIn(morvik::MVKOpenInType::browser); },
      [&] { return tour.capture("6-partner-browser", "the partner's page, signed in, in the in-app browser"); },
      [&] { return tour.close("the in-app browser"); },
  };
  const auto& steps = options.singleBank ? oneBank : twoBanks;
  for (const auto& step : steps) {
    if (const ProductionTour::Failure failure = step()) {
      return failed(*failure);
    }
  }
  std::cout << "Production demo" << (options.singleBank ? " with one banking application" : "")
            << " finished; its screens are in " << tour.screensFolder().string() << std::endl;
  return 0;
}

}  // namespace partnerdemo
