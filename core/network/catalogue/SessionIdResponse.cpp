/*
 * Decodes the session answer: the expiry number must be present, the identifier may be absent, and
 * the keyed reader turns any failed read into a decoding error.
 */
#include "core/network/catalogue/SessionIdResponse.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"

namespace morvik {

platform::Result<SessionIdResponse, platform::DecodingError> SessionIdResponse::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  SessionIdResponse response{.mapSessionIDExpired = reader.required<double>("mapSessionIDExpired"),
                             .id = reader.optional<std::string>("id")};
  return std::move(reader).result(std::move(response));
}

}  // namespace morvik
