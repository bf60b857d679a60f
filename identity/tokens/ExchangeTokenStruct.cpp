/*
 * Writes the token-exchange body as JSON. Each struct encodes its own fields under snake_case wire
 * keys through a keyed writer, and the scope list becomes an array of objects that each carry a
 * type. makeRequestBody sets the three caller values over the defaults and passes the struct to
 * the shared body encoder.
 */
#include "identity/tokens/ExchangeTokenStruct.h"

#include <utility>

#include "identity/tokens/TokenBodyEncoding.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

platform::Json ExchangeTokenStruct::TypeStruct::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("type", type);
  return std::move(writer).json();
}

platform::Json ExchangeTokenStruct::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("grant_type", grantType);
  writer.set("subject_token", subjectToken);
  writer.set("subject_token_type", subjectTokenType);
  writer.set("resource", resource);
  writer.set("resource_client_id", resourceClientId);
  writer.set("scope", scope);
  return std::move(writer).json();
}

platform::Data ExchangeTokenStruct::makeRequestBody(const std::string& subjectToken, const std::string& resource,
                                                    const std::string& resourceClientId) {
  ExchangeTokenStruct body;
  body.subjectToken = subjectToken;
  body.resource = resource;
  body.resourceClientId = resourceClientId;
  // A failed encoding is not reported: the result is then empty data, which looks the same as an
  // empty body.
  return encodeTokenBody(body).value_or(platform::Data());
}

}  // namespace morvik
