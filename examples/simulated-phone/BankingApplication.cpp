#include "examples/simulated-phone/BankingApplication.h"

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/uikit/UIApplication.h"
#include "tools/scripted-user/ScriptedUserAgent.h"

#include <algorithm>
#include <array>
#include <source_location>
#include <string_view>
#include <utility>

namespace simulatedphone {
namespace {

// What the bank forwards to its provider; the SDK's own items (analytics,
// the open type) stay with the deep link.
constexpr std::array<std::string_view, 7> openIdParameters{
    "client_id", "redirect_uri", "scope", "state", "nonce", "code_challenge", "code_challenge_method"};

// The provider's authorization URL for the deep link's request; nil when the
// link or the endpoint does not parse.
std::optional<std::string> providerRequest(const platform::URL& deepLink, const std::string& endpoint) {
  const auto link = platform::URLComponents::fromString(deepLink.absoluteString());
  auto request = platform::URLComponents::fromString(endpoint);
  if (!link || !request) {
    return std::nullopt;
  }
  // A deep link carries no response type: the bank asks for a code.
  std::vector<platform::URLQueryItem> items{{"response_type", "code"}};
  for (const platform::URLQueryItem& item : link->queryItems().value_or(std::vector<platform::URLQueryItem>{})) {
    if (std::ranges::find(openIdParameters, item.name) != openIdParameters.end()) {
      items.push_back(item);
    }
  }
  request->setQueryItems(items);
  return request->string();
}

}  // namespace

BankingApplication::BankingApplication(std::string name, std::string scheme, std::string authorizationEndpoint,
                                       std::filesystem::path providerAuthorities, std::string login,
                                       std::string password)
    : state_(std::make_shared<State>(State{std::move(name),
                                           std::move(scheme),
                                           std::move(authorizationEndpoint),
                                           std::move(providerAuthorities),
                                           std::move(login),
                                           std::move(password),
                                           {}})) {}

void BankingApplication::install() const {
  const std::weak_ptr<State> weakState = state_;
  platform::UIApplication::shared()->installApplication(state_->scheme, [weakState](const platform::URL& url) {
    const std::shared_ptr<State> state = weakState.lock();
    if (!state) {
      return false;
    }
    state->visits.push_back({url, std::nullopt, {}});
    const std::size_t index = state->visits.size() - 1;
    platform::MainLoop::shared().post(
        [weakState, index] {
          if (const std::shared_ptr<State> current = weakState.lock()) {
            answer(*current, current->visits[index]);
          }
        },
        "banking application", std::source_location::current());
    return true;
  });
}

void BankingApplication::uninstall() const { platform::UIApplication::shared()->uninstallApplication(state_->scheme); }

void BankingApplication::answer(State& state, Visit& visit) {
  const std::optional<std::string> request = providerRequest(visit.deepLink, state.authorizationEndpoint);
  if (!request) {
    visit.failure = "the deep link " + visit.deepLink.absoluteString() + " is not an authorization request";
    return;
  }
  morvik::scripted::ScriptedUserAgent user({{"login", state.login}, {"password", state.password}},
                                           state.providerAuthorities);
  const auto signedIn = user.signIn(*request);
  if (signedIn.isFailure()) {
    visit.failure = "the bank's provider refused: " + signedIn.error();
    return;
  }
  visit.callback = platform::URL::fromString(signedIn.value());
  if (!visit.callback) {
    visit.failure = "the bank's provider answered \"" + signedIn.value() + "\", which is not a URL";
    return;
  }
  platform::UIApplication::shared()->open(*visit.callback, {}, nullptr);
}

}  // namespace simulatedphone
