#include "tests/support/OpenIdTokenExchange.h"

#include <gtest/gtest.h>

#include <optional>

#include "tools/scripted-user/CodeExchange.h"

namespace morvik::testing {
namespace {

using scripted::HttpResponse;

// A transfer that fails fails the current test and gives an empty response.
HttpResponse exchangeAuthorizationCode(const OpenIdProviderProcess& provider, const std::string& code,
                                       const std::string& verifier) {
  const auto response = scripted::exchangeAuthorizationCode(
      {provider.tokenEndpoint(), provider.options().clientId, provider.options().redirectURI, provider.authorityFile()},
      code, verifier);
  if (response.isFailure()) {
    ADD_FAILURE() << "the token exchange failed: " << response.error();
    return {};
  }
  return response.value();
}

// The string member `name` of a flat JSON object such as a token response;
// enough for the provider's answers, which escape nothing in these members.
std::optional<std::string> jsonString(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const std::size_t start = json.find(key);
  if (start == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t valueStart = start + key.size();
  const std::size_t end = json.find('"', valueStart);
  return end == std::string::npos ? std::nullopt : std::optional(json.substr(valueStart, end - valueStart));
}

}  // namespace

void expectTokensOnlyWithItsVerifier(const OpenIdProviderProcess& provider, const std::string& code,
                                     const std::string& verifier, const std::string& otherVerifier) {
  const HttpResponse refused = exchangeAuthorizationCode(provider, code, otherVerifier);
  EXPECT_EQ(refused.statusCode, 400);
  EXPECT_EQ(jsonString(refused.body, "error"), "invalid_grant") << refused.body;

  const HttpResponse tokens = exchangeAuthorizationCode(provider, code, verifier);
  EXPECT_EQ(tokens.statusCode, 200) << tokens.body;
  EXPECT_FALSE(jsonString(tokens.body, "access_token").value_or("").empty()) << tokens.body;
  EXPECT_FALSE(jsonString(tokens.body, "id_token").value_or("").empty()) << tokens.body;
  EXPECT_EQ(jsonString(tokens.body, "token_type"), "Bearer");
}

}  // namespace morvik::testing
