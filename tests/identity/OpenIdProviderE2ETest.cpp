// The sign-in the SDK drives, done by hand against the local OpenID provider:
// an authorization URL with PKCE, a scripted user at the provider's pages,
// the callback to the app's custom scheme and the code exchange a partner's
// back end makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/url/URLComponents.h"
#include "tests/support/OpenIdProviderProcess.h"
#include "tests/support/OpenIdTokenExchange.h"
#include "tests/support/PkcePair.h"
#include "tools/scripted-user/ScriptedUserAgent.h"

namespace morvik {
namespace {

using platform::URLComponents;
using platform::URLQueryItem;
using scripted::ScriptedUserAgent;
using testing::expectTokensOnlyWithItsVerifier;
using testing::makeTestCodeVerifier;
using testing::OpenIdProviderProcess;
using testing::s256TestChallenge;

std::optional<std::string> queryItem(const std::vector<URLQueryItem>& items, const std::string& name) {
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const URLQueryItem& item) { return item.name == name; });
  return found == items.end() ? std::nullopt : found->value;
}

struct Callback {
  std::string scheme;
  std::vector<URLQueryItem> items;
};

class OpenIdProviderE2ETest : public ::testing::Test {
protected:
  void SetUp() override { provider = OpenIdProviderProcess::startForTest(); }

  // The items the SDK sends to a web-authorization page, built by hand.
  std::string authorizationURL(const std::string& state, const std::optional<std::string>& challenge) const {
    std::optional<URLComponents> components = URLComponents::fromString(provider->authorizationEndpoint());
    EXPECT_TRUE(components.has_value());
    std::vector<URLQueryItem> items{{"state", state},
                                    {"nonce", "nonce-1"},
                                    {"scope", "openid profile"},
                                    {"client_id", provider->options().clientId},
                                    {"redirect_uri", provider->options().redirectURI}};
    if (challenge) {
      items.push_back({"code_challenge", *challenge});
      items.push_back({"code_challenge_method", "S256"});
    }
    items.push_back({"response_type", "code"});
    components->setQueryItems(items);
    return components->string();
  }

  // Signs the test user in at `url`; the callback the provider sends the
  // browser to, taken apart.
  Callback signIn(const std::string& url) const {
    ScriptedUserAgent user({{"login", "demo"}, {"password", "demo"}}, provider->authorityFile());
    const auto callbackURL = user.signIn(url);
    EXPECT_TRUE(callbackURL.isSuccess()) << callbackURL.error();
    if (callbackURL.isFailure()) {
      return {};
    }
    const std::optional<URLComponents> callback = URLComponents::fromString(callbackURL.value());
    EXPECT_TRUE(callback.has_value()) << callbackURL.value();
    if (!callback) {
      return {};
    }
    return {callback->scheme().value_or(""), callback->queryItems().value_or(std::vector<URLQueryItem>{})};
  }

  std::unique_ptr<OpenIdProviderProcess> provider;
};

TEST_F(OpenIdProviderE2ETest, CodeFromTheCallbackGivesTokensOnlyWithItsVerifier) {
  const std::string verifier = makeTestCodeVerifier();

  const Callback callback = signIn(authorizationURL("state-1", s256TestChallenge(verifier)));

  EXPECT_EQ(callback.scheme, "org.morvik.partnerdemo");
  EXPECT_EQ(queryItem(callback.items, "state"), "state-1");
  const std::string code = queryItem(callback.items, "code").value_or("");
  ASSERT_FALSE(code.empty());

  expectTokensOnlyWithItsVerifier(*provider, code, verifier, makeTestCodeVerifier());
}

// States with characters a query must escape come back exactly; "+" is the
// one a server would read as a space if it were sent unescaped. A space
// comes back as "+": the provider form-encodes its callback query, and
// URLComponents, like the platform's, reads "+" literally. States that
// must survive should therefore avoid spaces.
TEST_F(OpenIdProviderE2ETest, CallbackCarriesTheStateThatWasSent) {
  struct Case {
    std::string sent;
    std::string received;
  };
  const std::vector<Case> cases{{"plain", "plain"},
                                {"a+b&c=d/e?f%g#h", "a+b&c=d/e?f%g#h"},
                                {"\xD0\xB6-unicode", "\xD0\xB6-unicode"},
                                {"a b", "a+b"}};
  for (const Case& state : cases) {
    const Callback callback = signIn(authorizationURL(state.sent, s256TestChallenge(makeTestCodeVerifier())));

    EXPECT_EQ(queryItem(callback.items, "state"), state.received) << state.sent;
    EXPECT_TRUE(queryItem(callback.items, "code").has_value()) << state.sent;
  }
}

TEST_F(OpenIdProviderE2ETest, AuthorizationWithoutCodeChallengeIsRefused) {
  const Callback callback = signIn(authorizationURL("state-2", std::nullopt));

  EXPECT_EQ(queryItem(callback.items, "error"), "invalid_request");
  EXPECT_EQ(queryItem(callback.items, "state"), "state-2");
  EXPECT_FALSE(queryItem(callback.items, "code").has_value());
}

TEST_F(OpenIdProviderE2ETest, WrongPasswordStopsAtTheLoginForm) {
  ScriptedUserAgent user({{"login", "demo"}, {"password", "not-demo"}}, provider->authorityFile());

  const auto callback = user.signIn(authorizationURL("state-3", s256TestChallenge(makeTestCodeVerifier())));

  ASSERT_TRUE(callback.isFailure()) << callback.value();
  EXPECT_NE(callback.error().find("Wrong login or password"), std::string::npos) << callback.error();
}

}  // namespace
}  // namespace morvik
