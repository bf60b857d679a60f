/*
 * Exchanges an authorization code and PKCE verifier at the token endpoint and turns the JSON
 * answer into IssuedTokens. A transfer failure passes through unchanged. A status other than 200,
 * a body that is not a JSON object, or a missing access or ID token becomes a failure that quotes
 * the raw body.
 */
#include "examples/partner-app/PartnerBackEnd.h"

#include <utility>

#include "platform/foundation/json/Json.h"

namespace partnerdemo {
namespace {

// The member's text; "" when it is missing or not a string.
std::string stringMember(const platform::Json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

PartnerBackEnd::PartnerBackEnd(morvik::scripted::TokenEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

platform::Result<IssuedTokens, std::string> PartnerBackEnd::exchange(const std::string& code,
                                                                     const std::string& verifier) const {
  using ExchangeResult = platform::Result<IssuedTokens, std::string>;
  const auto response = morvik::scripted::exchangeAuthorizationCode(endpoint_, code, verifier);
  if (response.isFailure()) {
    return ExchangeResult::failure(response.error());
  }
  // The false asks for no exception on malformed text, so such a body is left to the is_object
  // check below to reject.
  const platform::Json body = platform::Json::parse(response.value().body, nullptr, false);
  if (response.value().statusCode != 200 || !body.is_object()) {
    return ExchangeResult::failure("the token endpoint answered " + std::to_string(response.value().statusCode) + ": " +
                                   response.value().body);
  }
  const auto expiresIn = body.find("expires_in");
  // Missing or non-string members read as empty. An expires_in that is a float such as 3600.5, or
  // a string such as "3600", fails is_number_integer and leaves expiresIn at 0.
  IssuedTokens tokens{stringMember(body, "token_type"), stringMember(body, "access_token"),
                      stringMember(body, "id_token"),
                      expiresIn != body.end() && expiresIn->is_number_integer() ? expiresIn->get<long>() : 0};
  // An empty token_type and a zero expiresIn are accepted; only these two tokens decide success.
  if (tokens.accessToken.empty() || tokens.idToken.empty()) {
    return ExchangeResult::failure("the token endpoint sent no access token or no ID token: " + response.value().body);
  }
  return ExchangeResult::success(std::move(tokens));
}

}  // namespace partnerdemo
