/*
 * Decodes the app-token answer. The outer object requires success and data, while each of data's
 * four string fields may be absent. Each decode reads its fields through a KeyedReader and then
 * returns either the model or the reader's DecodingError.
 */
#include "core/network/catalogue/AppTokenResponse.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"

namespace morvik {

platform::Result<AppTokenResponse::DataModel, platform::DecodingError> AppTokenResponse::DataModel::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  // An absent key leaves its field empty instead of failing the decode.
  DataModel model{.code = reader.optional<std::string>("code"),
                  .state = reader.optional<std::string>("state"),
                  .token = reader.optional<std::string>("token"),
                  .error = reader.optional<std::string>("error")};
  return std::move(reader).result(std::move(model));
}

platform::Result<AppTokenResponse, platform::DecodingError> AppTokenResponse::decode(const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  // Unlike the nested fields, a missing success or data fails the whole answer.
  AppTokenResponse response{.success = reader.required<bool>("success"), .data = reader.required<DataModel>("data")};
  return std::move(reader).result(std::move(response));
}

}  // namespace morvik
