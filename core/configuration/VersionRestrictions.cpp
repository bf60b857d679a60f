#include "core/configuration/VersionRestrictions.h"

#include <utility>

#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {

platform::Result<VersionRestrictions, platform::DecodingError> VersionRestrictions::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  VersionRestrictions restrictions{.current = reader.optional<std::string>("current"),
                                   .warning = reader.optional<std::string>("warning"),
                                   .criticalList = reader.optional<std::vector<std::string>>("error")};
  return std::move(reader).result(std::move(restrictions));
}

platform::Json VersionRestrictions::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.setIfPresent("current", current);
  writer.setIfPresent("warning", warning);
  writer.setIfPresent("error", criticalList);
  return std::move(writer).json();
}

}  // namespace morvik
