#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/json/CodingTraits.h"
#include "platform/foundation/json/EncodingError.h"
#include "platform/foundation/json/Json.h"
#include "platform/foundation/json/StringEnum.h"

namespace platform {

enum class DateEncodingStrategy {
  deferredToDate,  // a number of seconds since 2001-01-01 00:00:00 UTC
  iso8601,         // internet date-time text in UTC, "2024-05-01T12:00:00Z"
};

class Encoder;

// A record takes part in JSON encoding through a member
//   Json encode(Encoder& encoder) const;
// usually written with a KeyedWriter.
template <typename T>
concept EncodableRecord = requires(const T& record, Encoder& encoder) {
  { record.encode(encoder) } -> std::same_as<Json>;
};

// Turns values into the JSON value model under the date strategy of the
// JSONEncoder that started the encode, and remembers the first value it could
// not write (the JSONEncoder then fails). Lives for one encode; one thread.
class MORVIK_PLATFORM_EXPORT Encoder {
public:
  explicit Encoder(DateEncodingStrategy dateEncodingStrategy = DateEncodingStrategy::deferredToDate)
      : dateEncodingStrategy_(dateEncodingStrategy) {}

  DateEncodingStrategy dateEncodingStrategy() const { return dateEncodingStrategy_; }

  // The JSON of a value: bool, signed integers, double, text (std::string,
  // string views and literals; invalid UTF-8 is replaced by U+FFFD when
  // written out), Date by the strategy, Data
  // as base64 text, Json as it is, std::optional (null when absent),
  // std::vector, std::map<std::string, ...>, a StringEnum as its text and an
  // EncodableRecord by its encode.
  template <typename T>
  Json encode(const T& value);

  // Records the first value that cannot be written.
  void fail(EncodingError failure);
  const std::optional<EncodingError>& failure() const { return failure_; }

private:
  Json encodeDouble(double value);
  Json encodeDate(const Date& date);

  DateEncodingStrategy dateEncodingStrategy_;
  std::optional<EncodingError> failure_;
};

template <typename T>
Json Encoder::encode(const T& value) {
  if constexpr (EncodableRecord<T>) {
    return value.encode(*this);
  } else if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool> || SignedInteger<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Json(std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<T, double>) {
    return encodeDouble(value);
  } else if constexpr (std::is_same_v<T, Date>) {
    return encodeDate(value);
  } else if constexpr (std::is_same_v<T, Data>) {
    return Json(value.base64EncodedString());
  } else if constexpr (OptionalType<T>) {
    return value ? encode(*value) : Json(nullptr);
  } else if constexpr (VectorType<T>) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(encode(element));
    return array;
  } else if constexpr (StringMapType<T>) {
    Json object = Json::object();
    for (const auto& [key, element] : value) object[key] = encode(element);
    return object;
  } else if constexpr (StringEnum<T>) {
    return Json(std::string(stringEnumRawValue(value)));
  } else {
    static_assert(sizeof(T) == 0,
                  "not encodable: give the type a member Json encode(Encoder&) const, or "
                  "stringEnumCases for an enumeration");
  }
}

}  // namespace platform
