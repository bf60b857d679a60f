#pragma once

#include <optional>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"
#include "platform/swift/Result.h"

namespace morvik {

// A cached value with the date it was stored: {"date": seconds since
// 2001-01-01 UTC, "info": the value}. The date is required; "info" is
// written only when present. A value type.
template <typename Info>
struct StoredEntity {
  platform::Date date;
  std::optional<Info> info;

  static platform::Result<StoredEntity, platform::DecodingError> decode(const platform::Decoder& decoder) {
    platform::KeyedReader reader(decoder);
    StoredEntity entity{.date = reader.template required<platform::Date>("date"),
                        .info = reader.template optional<Info>("info")};
    return std::move(reader).result(std::move(entity));
  }

  platform::Json encode(platform::Encoder& encoder) const {
    platform::KeyedWriter writer(encoder);
    writer.set("date", date);
    writer.setIfPresent("info", info);
    return std::move(writer).json();
  }
};

}  // namespace morvik
