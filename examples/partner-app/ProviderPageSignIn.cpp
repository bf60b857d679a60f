#include "examples/partner-app/ProviderPageSignIn.h"

#include <optional>
#include <vector>

#include "examples/partner-app/DemoSteps.h"
#include "examples/simulated-phone/Person.h"
#include "platform/webkit/WKBackForwardList.h"
#include "platform/webkit/WKWebView.h"

namespace partnerdemo {
namespace {

using SignedIn = platform::Result<platform::URL, std::string>;

// The provider's pages, by their titles: the login (its two fields, then its
// button) and the consent (its one button).
constexpr const char* signInTitle = "Sign in";
constexpr const char* consentTitle = "Allow access";
// The sign-in page, the consent page, and one more would be a loop.
constexpr int maximumPages = 2;

// The person types into the field they tap; what went wrong, or nothing.
std::optional<std::string> typeInto(const simulatedphone::Person& person, platform::CGPoint field,
                                    const std::string& name, const std::string& text) {
  person.tap(field);
  if (!person.type(text)) {
    return "the sign-in page's " + name + " field took no typing";
  }
  return std::nullopt;
}

// Taps the login page's controls, top to bottom; what went wrong, or nothing.
std::optional<std::string> fillInAndSend(const simulatedphone::Person& person,
                                         const std::vector<platform::CGPoint>& controls, const std::string& login,
                                         const std::string& password) {
  if (const auto failure = typeInto(person, controls[0], "login", login)) {
    return failure;
  }
  say("the user tapped the login field and typed \"" + login + "\"");
  if (const auto failure = typeInto(person, controls[1], "password", password)) {
    return failure;
  }
  say("the user tapped the password field and typed the password");
  person.tap(controls[2]);
  say("the user tapped \"" + std::string(signInTitle) + "\"");
  return std::nullopt;
}

}  // namespace

SignedIn signInOnTheProvidersPage(simulatedphone::SimulatedPhone& phone,
                                  const std::shared_ptr<platform::UIWindow>& window, const std::string& login,
                                  const std::string& password) {
  const simulatedphone::Person person(window);
  // The page last acted on; the next one is any other.
  std::shared_ptr<platform::WKBackForwardListItem> actedOn;
  bool sentTheLogin = false;
  for (int page = 0;; ++page) {
    std::shared_ptr<platform::WKWebView> webView;
    const bool changed = phone.runUntil([&] {
      webView = person.seenWebView();
      return phone.hasApplicationURL() || (webView && webView->backForwardList()->currentItem() != actedOn);
    });
    if (phone.hasApplicationURL()) {
      const platform::URL callback = *phone.takeApplicationURL();
      say("user \"" + login + "\" signed in; the provider's page sent the phone to " + outline(callback) +
          ", which opened the application");
      return SignedIn::success(callback);
    }
    if (!changed) {
      return SignedIn::failure(actedOn ? "the provider's page did not answer the tap" : "the person sees no web page");
    }
    if (page == maximumPages) {
      return SignedIn::failure("the provider showed a page after its consent instead of calling the application back");
    }
    // Where the controls are once nothing moves.
    phone.runUntilStill(*window);
    webView = person.seenWebView();
    if (!webView) {
      return SignedIn::failure("the provider's page went from the screen");
    }
    actedOn = webView->backForwardList()->currentItem();
    const std::string title = webView->title().value_or("");
    const std::vector<platform::CGPoint> controls = person.controlsOn(*webView);
    if (title == signInTitle && sentTheLogin) {
      return SignedIn::failure("the provider refused the login: it showed \"" + title + "\" again");
    }
    if (title == signInTitle && controls.size() == 3) {
      if (const auto failure = fillInAndSend(person, controls, login, password)) {
        return SignedIn::failure(*failure);
      }
      sentTheLogin = true;
    } else if (title == consentTitle && controls.size() == 1) {
      person.tap(controls.front());
      say("the provider asked \"" + title + "\"; the user tapped \"Allow\"");
    } else {
      return SignedIn::failure("the provider showed \"" + title + "\" with " + std::to_string(controls.size()) +
                               " controls at " + webView->url()->absoluteString());
    }
  }
}

}  // namespace partnerdemo
