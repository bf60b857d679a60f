#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/json/CodingTraits.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Json.h"
#include "platform/foundation/json/StringEnum.h"
#include "platform/swift/Result.h"

namespace platform {

enum class DateDecodingStrategy {
  deferredToDate,  // a number of seconds since 2001-01-01 00:00:00 UTC
  iso8601,         // internet date-time text, "2024-05-01T12:00:00Z"
};

class Decoder;

// A record takes part in JSON decoding through a static member
//   static Result<Record, DecodingError> decode(const Decoder& decoder);
// usually written with a KeyedReader. It receives JSON null too (a record
// that reads nothing may accept it; a KeyedReader reports valueNotFound).
template <typename T>
concept DecodableRecord = requires(const Decoder& decoder) {
  { T::decode(decoder) } -> std::same_as<Result<T, DecodingError>>;
};

// The JSON value a decode function reads, where it sits in the document, and
// the date strategy of the JSONDecoder that started the decode.
// A child Decoder refers to its parent and to the JSON it reads: decode
// functions receive one by reference and never keep it beyond their call.
// Read-only; one thread at a time.
class MORVIK_PLATFORM_EXPORT Decoder {
public:
  Decoder(const Json& value, DateDecodingStrategy dateDecodingStrategy)
      : value_(&value), dateDecodingStrategy_(dateDecodingStrategy) {}

  const Json& json() const { return *value_; }
  DateDecodingStrategy dateDecodingStrategy() const { return dateDecodingStrategy_; }
  CodingPath codingPath() const;

  // The decoder of a member (key) or an element (index) of this value.
  Decoder child(std::string_view key, const Json& value) const;
  Decoder child(std::size_t index, const Json& value) const;

  // An error about this value, at its coding path.
  DecodingError error(DecodingError::Kind kind, std::string debugDescription, std::string typeName = {}) const;
  // "Expected to decode <type> but found <what the JSON holds> instead."
  DecodingError typeMismatch(std::string_view typeName) const;

  // Decodes this value as T, strictly, without coercion between strings,
  // numbers and bools:
  //  - bool from true/false only; a signed integer from a number whose value is
  //    exactly integral and in range (1.0 is 1; 1.5 or 2^63 are
  //    dataCorrupted); double from any number;
  //  - std::string; Date by the date strategy; Data from base64 text; Json as
  //    it is, null included;
  //  - std::vector from an array, std::map<std::string, ...> from an object,
  //    failing on the first element that fails;
  //  - std::optional: null gives absent, anything else must decode;
  //  - a StringEnum from one of its texts exactly; a DecodableRecord by its decode.
  // JSON null where a value is needed is valueNotFound, another JSON type
  // typeMismatch.
  template <typename T>
  Result<T, DecodingError> decode() const;

private:
  Decoder(const Json& value, const Decoder& parent, std::string_view key, std::optional<std::size_t> index)
      : value_(&value),
        dateDecodingStrategy_(parent.dateDecodingStrategy_),
        parent_(&parent),
        key_(key),
        index_(index) {}

  template <typename T>
  static constexpr std::string_view typeName();

  Result<bool, DecodingError> decodeBool() const;
  Result<std::int64_t, DecodingError> decodeInteger(std::int64_t minimum, std::int64_t maximum) const;
  Result<double, DecodingError> decodeDouble() const;
  Result<std::string, DecodingError> decodeString() const;
  Result<Date, DecodingError> decodeDate() const;
  Result<Data, DecodingError> decodeData() const;
  template <typename Vector>
  Result<Vector, DecodingError> decodeVector() const;
  template <typename Map>
  Result<Map, DecodingError> decodeStringMap() const;
  template <typename Enum>
  Result<Enum, DecodingError> decodeStringEnum() const;

  const Json* value_;
  DateDecodingStrategy dateDecodingStrategy_;
  const Decoder* parent_ = nullptr;
  std::string_view key_;
  std::optional<std::size_t> index_;
};

template <typename T>
constexpr std::string_view Decoder::typeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "Bool";
  else if constexpr (SignedInteger<T>)
    return "Int";
  else if constexpr (std::is_same_v<T, double>)
    return "Double";
  else if constexpr (std::is_same_v<T, std::string> || StringEnum<T>)
    return "String";
  else if constexpr (std::is_same_v<T, Date>)
    return "Date";
  else if constexpr (std::is_same_v<T, Data>)
    return "Data";
  else if constexpr (VectorType<T>)
    return "Array";
  else
    return "Dictionary";
}

template <typename T>
Result<T, DecodingError> Decoder::decode() const {
  using Outcome = Result<T, DecodingError>;
  if constexpr (OptionalType<T>) {
    if (value_->is_null()) return Outcome::success(std::nullopt);
    auto wrapped = decode<typename T::value_type>();
    if (!wrapped) return Outcome::failure(std::move(wrapped).error());
    return Outcome::success(T(std::move(wrapped).value()));
  } else if constexpr (DecodableRecord<T>) {
    return T::decode(*this);
  } else if constexpr (std::is_same_v<T, Json>) {
    return Outcome::success(*value_);
  } else {
    if (value_->is_null()) {
      return Outcome::failure(error(DecodingError::Kind::valueNotFound,
                                    "Expected " + std::string(typeName<T>()) + " value but found null instead.",
                                    std::string(typeName<T>())));
    }
    if constexpr (std::is_same_v<T, bool>) {
      return decodeBool();
    } else if constexpr (SignedInteger<T>) {
      auto number = decodeInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
      if (!number) return Outcome::failure(std::move(number).error());
      return Outcome::success(static_cast<T>(number.value()));
    } else if constexpr (std::is_same_v<T, double>) {
      return decodeDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return decodeString();
    } else if constexpr (std::is_same_v<T, Date>) {
      return decodeDate();
    } else if constexpr (std::is_same_v<T, Data>) {
      return decodeData();
    } else if constexpr (VectorType<T>) {
      return decodeVector<T>();
    } else if constexpr (StringMapType<T>) {
      return decodeStringMap<T>();
    } else if constexpr (StringEnum<T>) {
      return decodeStringEnum<T>();
    } else {
      static_assert(sizeof(T) == 0,
                    "not decodable: give the type a static decode(const Decoder&), or "
                    "stringEnumCases for an enumeration");
    }
  }
}

template <typename Vector>
Result<Vector, DecodingError> Decoder::decodeVector() const {
  using Outcome = Result<Vector, DecodingError>;
  if (!value_->is_array()) return Outcome::failure(typeMismatch(typeName<Vector>()));
  const auto& elements = value_->get_ref<const Json::array_t&>();
  Vector vector;
  vector.reserve(elements.size());
  for (std::size_t index = 0; index < elements.size(); ++index) {
    auto element = child(index, elements[index]).template decode<typename Vector::value_type>();
    if (!element) return Outcome::failure(std::move(element).error());
    vector.push_back(std::move(element).value());
  }
  return Outcome::success(std::move(vector));
}

template <typename Map>
Result<Map, DecodingError> Decoder::decodeStringMap() const {
  using Outcome = Result<Map, DecodingError>;
  if (!value_->is_object()) return Outcome::failure(typeMismatch(typeName<Map>()));
  Map map;
  for (const auto& [key, member] : value_->get_ref<const Json::object_t&>()) {
    auto element = child(key, member).template decode<typename Map::mapped_type>();
    if (!element) return Outcome::failure(std::move(element).error());
    map.emplace(key, std::move(element).value());
  }
  return Outcome::success(std::move(map));
}

template <typename Enum>
Result<Enum, DecodingError> Decoder::decodeStringEnum() const {
  using Outcome = Result<Enum, DecodingError>;
  auto text = decodeString();
  if (!text) return Outcome::failure(std::move(text).error());
  if (auto value = stringEnumValue<Enum>(text.value())) return Outcome::success(*value);
  return Outcome::failure(error(DecodingError::Kind::dataCorrupted,
                                "Cannot initialize an enumeration from invalid String value " + text.value()));
}

}  // namespace platform
