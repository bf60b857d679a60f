#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/StringEnum.h"
#include "platform/swift/Result.h"

namespace morvik {

// The identity server's answer to a token exchange; every key is required.
// A value type.
struct ExchangeTokenResponse {
  struct Scope {
    std::string type;

    static platform::Result<Scope, platform::DecodingError> decode(const platform::Decoder& decoder);
  };
  // Only "Bearer", exactly; any other text fails the decode.
  enum class TokenType { bearer };

  std::vector<Scope> scope;
  std::string accessToken;
  TokenType tokenType = TokenType::bearer;
  int expiresIn = 0;

  static platform::Result<ExchangeTokenResponse, platform::DecodingError> decode(const platform::Decoder& decoder);
};

constexpr std::array<platform::StringEnumCase<ExchangeTokenResponse::TokenType>, 1> stringEnumCases(
    ExchangeTokenResponse::TokenType) {
  return {{{ExchangeTokenResponse::TokenType::bearer, "Bearer"}}};
}

}  // namespace morvik
