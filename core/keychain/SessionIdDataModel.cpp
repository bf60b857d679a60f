/*
 * Maps SessionIdDataModel to and from its keychain JSON. sessionID and expirationDate are both
 * required when decoding and both always written, under the same key texts.
 */
#include "core/keychain/SessionIdDataModel.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

platform::Result<SessionIdDataModel, platform::DecodingError> SessionIdDataModel::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  SessionIdDataModel model{.sessionID = reader.required<std::string>("sessionID"),
                           .expirationDate = reader.required<double>("expirationDate")};
  // Hands back the reader's error when either required key could not be read; otherwise it returns
  // the model. An empty sessionID is accepted.
  return std::move(reader).result(std::move(model));
}

platform::Json SessionIdDataModel::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("sessionID", sessionID);
  writer.set("expirationDate", expirationDate);
  return std::move(writer).json();
}

}  // namespace morvik
