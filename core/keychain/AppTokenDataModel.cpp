/*
 * Maps AppTokenDataModel to and from its keychain JSON. encode and decode use the same key texts,
 * including "dateOfRecieving", so a record written by one reads back through the other.
 */
#include "core/keychain/AppTokenDataModel.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

platform::Result<AppTokenDataModel, platform::DecodingError> AppTokenDataModel::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  // All five keys are read before deciding. A missing dateOfRecieving is an error, while an absent
  // text key just stays nullopt.
  AppTokenDataModel model{.appToken = reader.optional<std::string>("appToken"),
                          .state = reader.optional<std::string>("state"),
                          .authCode = reader.optional<std::string>("authCode"),
                          .dateOfRecieving = reader.required<double>("dateOfRecieving"),
                          .authType = reader.optional<std::string>("authType")};
  // Returns the reader's error in place of the model when any read failed; otherwise it returns
  // the model.
  return std::move(reader).result(std::move(model));
}

platform::Json AppTokenDataModel::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.setIfPresent("appToken", appToken);
  writer.setIfPresent("state", state);
  writer.setIfPresent("authCode", authCode);
  // Always written, even when it is 0, because decode requires it.
  writer.set("dateOfRecieving", dateOfRecieving);
  writer.setIfPresent("authType", authType);
  return std::move(writer).json();
}

}  // namespace morvik
