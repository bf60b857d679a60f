/*
 * Decodes an error body with each of its three keys read as optional, so an object with none of
 * them decodes to a model of all nils; the keyed reader returns the model or its error.
 */
#include "core/network/response/ErrorModel.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"

namespace morvik {

platform::Result<ErrorModel, platform::DecodingError> ErrorModel::decode(const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  ErrorModel model{.httpCode = reader.optional<int>("httpCode"),
                   .code = reader.optional<std::string>("code"),
                   .description = reader.optional<std::string>("description")};
  return std::move(reader).result(std::move(model));
}

}  // namespace morvik
