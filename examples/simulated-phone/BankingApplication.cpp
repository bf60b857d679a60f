/*
 * Implements the banking application that the header describes. install registers a handler for
 * the application's scheme. The handler records each deep link as a Visit and posts the visit's
 * answer to a later turn of the main loop. answer rebuilds the link's authorization request for
 * the bank's provider, signs in there with a scripted user agent and, for single sign-on, adds an
 * app token from the identity server. It then opens the callback. All state sits in one State held
 * by a shared_ptr. The handler and the posted task keep only weak references, so once the
 * application object is gone they do nothing.
 */
#include "examples/simulated-phone/BankingApplication.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <source_location>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/json/Json.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/swift/Result.h"
#include "platform/uikit/UIApplication.h"
#include "tools/scripted-user/FormHttpClient.h"
#include "tools/scripted-user/ScriptedUserAgent.h"

namespace simulatedphone {
namespace {

// What the bank forwards to its provider; the SDK's own items (analytics,
// the open type) stay with the deep link.
constexpr std::array<std::string_view, 7> openIdParameters{
    "client_id", "redirect_uri", "scope", "state", "nonce", "code_challenge", "code_challenge_method"};

// The link is reparsed from its absolute string. A link that does not parse, or has no query,
// gives an empty list rather than a failure, so callers cannot tell the two apart.
std::vector<platform::URLQueryItem> queryItems(const platform::URL& url) {
  const auto components = platform::URLComponents::fromString(url.absoluteString());
  return components ? components->queryItems().value_or(std::vector<platform::URLQueryItem>{})
                    : std::vector<platform::URLQueryItem>{};
}

// The value of the first query item of that name; "" when there is none.
std::string queryValue(const platform::URL& url, const std::string& name) {
  // Only the first item with that name counts. An item present without a value reads as "", the
  // same as a missing one.
  for (const platform::URLQueryItem& item : queryItems(url)) {
    if (item.name == name) {
      return item.value.value_or("");
    }
  }
  return "";
}

// The provider's authorization URL for the deep link's request; nil when the
// link or the endpoint does not parse.
std::optional<std::string> providerRequest(const platform::URL& deepLink, const std::string& endpoint) {
  auto request = platform::URLComponents::fromString(endpoint);
  // Both strings must parse. The link is checked here so that an unparseable link counts as "not
  // an authorization request" rather than as a request with no parameters.
  if (!request || !platform::URLComponents::fromString(deepLink.absoluteString())) {
    return std::nullopt;
  }
  // A deep link carries no response type: the bank asks for a code.
  std::vector<platform::URLQueryItem> items{{"response_type", "code"}};
  // The link's order is kept and only the whitelisted names pass; repeats of a name pass too. For
  // example, ?client_id=a&analytics=x&state=s gives response_type=code&client_id=a&state=s.
  for (const platform::URLQueryItem& item : queryItems(deepLink)) {
    if (std::ranges::find(openIdParameters, item.name) != openIdParameters.end()) {
      items.push_back(item);
    }
  }
  // The request's query becomes exactly these items, starting with response_type.
  request->setQueryItems(items);
  return request->string();
}

// Whether the deep link's scope asks for single sign-on.
bool asksForAppToken(const platform::URL& deepLink) {
  // The scope is split on whitespace and matched as a whole word. "openid mapp_sso" asks for a
  // token; "mapp_sso_extra" does not.
  std::istringstream scopes(queryValue(deepLink, "scope"));
  return std::ranges::find(std::istream_iterator<std::string>(scopes), std::istream_iterator<std::string>(),
                           "mapp_sso") != std::istream_iterator<std::string>();
}

// A new app token of the bank's user for the partner client, from the identity server.
platform::Result<std::string, std::string> issueAppToken(const BankingApplication::Bank& bank,
                                                         const std::string& clientId) {
  using Issued = platform::Result<std::string, std::string>;
  morvik::scripted::FormHttpClient client;
  // The client accepts only certificates from the bank's authorities. It reaches the identity
  // server by its name on the loopback port, so the URL below keeps the real host name.
  client.trustOnly(bank.authorities);
  client.mapToLoopback(bank.identityHost, bank.identityPort);
  const platform::Json request = {{"user", bank.login}, {"clientId", clientId}};
  const auto response = client.sendJSON(
      "POST", "https://" + bank.identityHost + ":" + std::to_string(bank.identityPort) + "/stand/app-tokens",
      request.dump());
  if (response.isFailure()) {
    return Issued::failure(response.error());
  }
  // The body is parsed without exceptions. A body that is not JSON yields a value that is not an
  // object, so the check below reports it as a bad answer rather than throwing.
  const platform::Json answer = platform::Json::parse(response.value().body, nullptr, false);
  // Any status other than 200, or a body without a string appToken, is a failure that quotes the
  // status and the body.
  if (response.value().statusCode != 200 || !answer.is_object() || !answer.contains("appToken") ||
      !answer["appToken"].is_string()) {
    return Issued::failure("it answered " + std::to_string(response.value().statusCode) + ": " + response.value().body);
  }
  return Issued::success(answer["appToken"].get<std::string>());
}

// `callback` with the app token among its query items.
std::optional<platform::URL> withAppToken(const platform::URL& callback, const std::string& appToken) {
  auto components = platform::URLComponents::fromString(callback.absoluteString());
  if (!components) {
    return std::nullopt;
  }
  // The callback's existing items are kept and app_token is appended last. An app_token already
  // present is not removed.
  std::vector<platform::URLQueryItem> items = queryItems(callback);
  items.push_back({"app_token", appToken});
  components->setQueryItems(items);
  return components->url();
}

}  // namespace

BankingApplication::BankingApplication(std::string name, std::string scheme, Bank bank)
    : state_(std::make_shared<State>(State{std::move(name), std::move(scheme), std::move(bank), {}})) {}

void BankingApplication::install() const {
  const std::weak_ptr<State> weakState = state_;
  // The handler returns false once the application is gone, and true when it took the link.
  platform::UIApplication::shared()->installApplication(state_->scheme, [weakState](const platform::URL& url) {
    const std::shared_ptr<State> state = weakState.lock();
    if (!state) {
      return false;
    }
    // The visit is recorded before it is answered, so visits() shows it as pending until the
    // posted task runs.
    state->visits.push_back({url, std::nullopt, {}});
    // The task finds the visit by index, not by reference. Later links can grow the vector and
    // move its elements; an index survives that, a reference would not.
    const std::size_t index = state->visits.size() - 1;
    // Posting, rather than answering here, makes the answer arrive in a later turn of the main
    // loop, after the caller that opened the link returns.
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

// Each failure sets visit.failure and leaves callback empty. Only full success stores the callback
// and opens it.
void BankingApplication::answer(State& state, Visit& visit) {
  const std::optional<std::string> request = providerRequest(visit.deepLink, state.bank.authorizationEndpoint);
  if (!request) {
    visit.failure = "the deep link " + visit.deepLink.absoluteString() + " is not an authorization request";
    return;
  }
  // The scripted agent fills the provider's form fields "login" and "password" and trusts only the
  // bank's authorities.
  morvik::scripted::ScriptedUserAgent user({{"login", state.bank.login}, {"password", state.bank.password}},
                                           state.bank.authorities);
  const auto signedIn = user.signIn(*request);
  if (signedIn.isFailure()) {
    visit.failure = "the bank's provider refused: " + signedIn.error();
    return;
  }
  std::optional<platform::URL> callback = platform::URL::fromString(signedIn.value());
  if (!callback) {
    visit.failure = "the bank's provider answered \"" + signedIn.value() + "\", which is not a URL";
    return;
  }
  if (asksForAppToken(visit.deepLink)) {
    // The token is issued for the client_id the link names. A link without one asks for a client
    // of "".
    const auto appToken = issueAppToken(state.bank, queryValue(visit.deepLink, "client_id"));
    if (appToken.isFailure()) {
      visit.failure = "the identity server issued no app token: " + appToken.error();
      return;
    }
    callback = withAppToken(*callback, appToken.value());
    if (!callback) {
      visit.failure = "the callback " + signedIn.value() + " takes no app token";
      return;
    }
  }
  // The callback is stored before it is opened, so the visit reads as answered whatever the opened
  // URL does next.
  visit.callback = callback;
  platform::UIApplication::shared()->open(*visit.callback, {}, nullptr);
}

}  // namespace simulatedphone
