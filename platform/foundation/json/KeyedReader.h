#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace platform {

// Reads the members of one JSON object inside a record's decode function.
//
// Strict reads (`required`, `optional`) stop at the first failure: it sticks,
// later strict reads return placeholders (T{}) without looking, and `result`
// reports it. So a decode function reads its fields in order and checks once:
//
//   static Result<Token, DecodingError> decode(const Decoder& decoder) {
//     KeyedReader reader(decoder);
//     Token token{.value = reader.required<std::string>("access_token"),
//                 .expiresIn = reader.optional<int>("expires_in")};
//     return std::move(reader).result(std::move(token));
//   }
//
// Lenient reads (`valueOrDefault`, `valueOrAbsent`) never fail and never touch
// the stuck failure. Keys the record does not read are ignored.
// Lives inside one decode call (it refers to the decoder's document); one
// thread at a time.
class MORVIK_PLATFORM_EXPORT KeyedReader {
public:
  // A value that is not an object sticks a failure at once: valueNotFound for
  // null, typeMismatch otherwise.
  explicit KeyedReader(const Decoder& decoder);

  // The member must be present and decode; missing is keyNotFound, null
  // valueNotFound (Decoder::decode has the rest of the rules).
  template <typename T>
  T required(std::string_view key);

  // Missing or null gives absent; a value that does not decode is a failure,
  // not absent.
  template <typename T>
  std::optional<T> optional(std::string_view key);

  // The member, or `defaultValue` when it is missing, null or does not decode.
  template <typename T>
  T valueOrDefault(std::string_view key, T defaultValue) const;

  // The member, or absent when it is missing, null or does not decode.
  template <typename T>
  std::optional<T> valueOrAbsent(std::string_view key) const;

  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // The object's keys in the value model's (sorted) order.
  std::vector<std::string> allKeys() const;

  // Sticks a failure of the record's own checks unless one is already stuck.
  void fail(DecodingError failure);
  // The decoder of the object itself, for errors at its path.
  const Decoder& decoder() const { return decoder_; }
  const std::optional<DecodingError>& failure() const { return failure_; }

  // The decoded record, or the failure that stuck.
  template <typename T>
  Result<T, DecodingError> result(T record) &&;

private:
  // What a strict read returns once a failure has stuck; a Date is not read
  // from the clock for it.
  template <typename T>
  static T placeholder() {
    static_assert(std::is_default_constructible_v<T> || std::is_same_v<T, Date>,
                  "strict reads return a placeholder after a failure; T needs a default constructor");
    if constexpr (std::is_same_v<T, Date>) {
      return Date::fromTimeIntervalSinceReferenceDate(0);
    } else {
      return T{};
    }
  }

  const Json* find(std::string_view key) const;
  template <typename T>
  Result<T, DecodingError> decodeMember(std::string_view key, const Json& member) const {
    return decoder_.child(key, member).template decode<T>();
  }

  Decoder decoder_;
  const Json::object_t* object_ = nullptr;
  std::optional<DecodingError> failure_;
};

template <typename T>
T KeyedReader::required(std::string_view key) {
  if (failure_) return placeholder<T>();
  const Json* member = find(key);
  if (member == nullptr) {
    failure_ = DecodingError{DecodingError::Kind::keyNotFound,
                             decoder_.codingPath(),
                             "No value associated with key \"" + std::string(key) + "\".",
                             {},
                             CodingKey{std::string(key), std::nullopt}};
    return placeholder<T>();
  }
  auto decoded = decodeMember<T>(key, *member);
  if (!decoded) {
    failure_ = std::move(decoded).error();
    return placeholder<T>();
  }
  return std::move(decoded).value();
}

template <typename T>
std::optional<T> KeyedReader::optional(std::string_view key) {
  if (failure_) return std::nullopt;
  const Json* member = find(key);
  if (member == nullptr || member->is_null()) return std::nullopt;
  auto decoded = decodeMember<T>(key, *member);
  if (!decoded) {
    failure_ = std::move(decoded).error();
    return std::nullopt;
  }
  return std::move(decoded).value();
}

template <typename T>
T KeyedReader::valueOrDefault(std::string_view key, T defaultValue) const {
  std::optional<T> value = valueOrAbsent<T>(key);
  return value ? std::move(*value) : std::move(defaultValue);
}

template <typename T>
std::optional<T> KeyedReader::valueOrAbsent(std::string_view key) const {
  const Json* member = find(key);
  if (member == nullptr || member->is_null()) return std::nullopt;
  auto decoded = decodeMember<T>(key, *member);
  if (!decoded) return std::nullopt;
  return std::move(decoded).value();
}

template <typename T>
Result<T, DecodingError> KeyedReader::result(T record) && {
  if (failure_) return Result<T, DecodingError>::failure(std::move(*failure_));
  return Result<T, DecodingError>::success(std::move(record));
}

}  // namespace platform
