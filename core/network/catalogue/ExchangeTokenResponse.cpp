/*
 * Decodes the token-exchange answer and its scope entries from keyed JSON, reading every field as
 * required through a keyed reader that collects failed reads.
 */
#include "core/network/catalogue/ExchangeTokenResponse.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"

namespace morvik {

platform::Result<ExchangeTokenResponse::Scope, platform::DecodingError> ExchangeTokenResponse::Scope::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  // Each element of the answer's scope array is decoded through this function.
  Scope scope{.type = reader.required<std::string>("type")};
  return std::move(reader).result(std::move(scope));
}

platform::Result<ExchangeTokenResponse, platform::DecodingError> ExchangeTokenResponse::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  // A failed read does not stop this initialiser; the reader notes it, and its result call below
  // returns the decoding error instead of this value.
  ExchangeTokenResponse response{.scope = reader.required<std::vector<Scope>>("scope"),
                                 .accessToken = reader.required<std::string>("access_token"),
                                 .tokenType = reader.required<TokenType>("token_type"),
                                 .expiresIn = reader.required<int>("expires_in")};
  return std::move(reader).result(std::move(response));
}

}  // namespace morvik
