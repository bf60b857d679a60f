/*
 * Drives two SDK calls to completion on the simulated phone and checks what came of them.
 * checkAndRefreshAppToken stops at the first invalid or failed step. It stores the asynchronous
 * refresh result in a local optional through its callback and runs the phone until that optional
 * is filled. signOnToThePartner asks the SDK to open the partner's page, then polls what the
 * person sees until a page from the partner's host appears, and reads the signed-in name from its
 * HTML.
 */
#include "examples/partner-app/PartnerSignOn.h"

#include <memory>
#include <utility>

#include "examples/partner-app/DemoSteps.h"
#include "identity/api/MVKAppTokenRequest.h"
#include "identity/api/MVKManager.h"

namespace partnerdemo {
namespace {

constexpr const char* partnerPage = "/offers";
// How the partner's page greets a user it let in.
constexpr const char* greeting = "Signed in with Morvik ID as ";

}  // namespace

std::optional<std::string> checkAndRefreshAppToken(simulatedphone::SimulatedPhone& phone, const PartnerApp& app) {
  const auto valid = morvik::MVKManager::checkAppTokenIsValid();
  // A failed check and a check that answers false both end the step before any refresh is
  // attempted.
  if (valid.isFailure() || !valid.value()) {
    return "checkAppTokenIsValid: " + (valid.isFailure() ? describe(valid.error()) : std::string("not valid"));
  }
  say("checkAppTokenIsValid: valid");
  // Empty until the refresh callback stores its result; the wait below polls for exactly that.
  std::optional<platform::Result<std::shared_ptr<morvik::MVKAppTokenResponse>, morvik::MVKError>> refreshed;
  morvik::MVKManager::refreshAppToken(
      platform::make<morvik::MVKAppTokenRequest>(PartnerApp::scope, app.state(), app.state(), PartnerApp::redirectUri,
                                                 std::nullopt, std::nullopt),
      [&](auto result) { refreshed = std::move(result); });
  if (!phone.runUntil([&] { return refreshed.has_value(); })) {
    return std::string("refreshAppToken never completed");
  }
  if (refreshed->isFailure()) {
    return "refreshAppToken: " + describe(refreshed->error());
  }
  say("refreshAppToken: the stand replaced the token; new code " + orNil(refreshed->value()->authCode()));
  return std::nullopt;
}

std::optional<std::string> signOnToThePartner(simulatedphone::SimulatedPhone& phone,
                                              const simulatedphone::Person& person, morvik::MVKOpenInType openIn) {
  const std::string link = std::string("https://") + partnerHost + partnerPage;
  const char* where = openIn == morvik::MVKOpenInType::browser ? "the in-app browser" : "a panel";
  // A non-empty optional means the SDK refused the call up front, and nothing has been shown.
  if (const auto refused = morvik::MVKManager::goToPartnerSSO(link, partnerClientId, nullptr, openIn)) {
    return "goToPartnerSSO refused " + link + ": " + describe(*refused);
  }
  say("goToPartnerSSO(\"" + link + "\", \"" + partnerClientId + "\") to open in " + where);
  std::optional<simulatedphone::Person::WebPage> page;
  // page keeps the last page seen even when the wait gives up, so the host test alone decides
  // whether the partner's page appeared.
  const bool shown = phone.runUntil([&] {
    page = person.seenWebPage();
    return page && page->url.host() == partnerHost;
  });
  if (!shown) {
    return "the SDK showed no page of " + std::string(partnerHost);
  }
  const std::size_t greeted = page->html.find(greeting);
  if (greeted == std::string::npos) {
    return "the partner's page did not let the user in: \"" + page->title + "\" at " + page->url.absoluteString();
  }
  // The name is the text after the greeting up to the next '<'. For example, "...as Ann</p>" gives
  // "Ann". If no '<' follows, the length wraps and substr takes the rest of the page.
  const std::size_t name = greeted + std::string(greeting).size();
  say("the SDK opened the partner's page in " + std::string(where) + ": " + outline(page->url) + ", \"" + page->title +
      "\", signed in as " + page->html.substr(name, page->html.find('<', name) - name));
  return std::nullopt;
}

}  // namespace partnerdemo
