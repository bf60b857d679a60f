/*
 * Carries out the non-template parts of JSON decoding: type checks and conversions for scalars,
 * dates and data, and the texts of the errors they report. A Decoder only points at its JSON value
 * and its parent, so codingPath rebuilds the path on demand by walking parent_ links to the root.
 * Every failure is built through error(), which stamps the current path, so callers learn where in
 * the document a value went wrong.
 */
#include "platform/foundation/json/Decoder.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/ISO8601DateFormatter.h"

namespace platform {
namespace {

// How the platform names what a JSON value holds in its type-mismatch texts.
const char* foundDescription(const Json& value) {
  // binary and discarded values get a generic name.
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "a dictionary";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return "an unknown value";
}

// The value of a JSON number when it is exactly an integer of 64 bits.
std::optional<std::int64_t> exactInteger(const Json& number) {
  // Integers convert as they are; unsigned values above 2^63 - 1 and floats with a fraction fail.
  // For example, 1.0 gives 1, while 1.5 and 9223372036854775808 give nullopt.
  switch (number.type()) {
    case Json::value_t::number_integer:
      return number.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const auto value = number.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) break;
      return static_cast<std::int64_t>(value);
    }
    case Json::value_t::number_float: {
      const double value = number.get<double>();
      // (-2^63, 2^63) holds the doubles that convert to int64 and stand for
      // themselves: -2^63 as a double is also what integers below Int.min
      // round to, and Int.min written as an integer is no double.
      if (std::trunc(value) != value || value <= -0x1p63 || value >= 0x1p63) break;
      return static_cast<std::int64_t>(value);
    }
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

CodingPath Decoder::codingPath() const {
  CodingPath path;
  // The root has no parent and adds no step. Each child adds its index or key, and the reversal
  // puts the step nearest the root first.
  for (const Decoder* decoder = this; decoder->parent_ != nullptr; decoder = decoder->parent_) {
    path.push_back(decoder->index_ ? CodingKey::index(*decoder->index_)
                                   : CodingKey{std::string(decoder->key_), std::nullopt});
  }
  std::reverse(path.begin(), path.end());
  return path;
}

Decoder Decoder::child(std::string_view key, const Json& value) const {
  // The key is kept as a view, so the JSON member name must live as long as the child; the array
  // overload leaves it empty and relies on index_.
  return Decoder(value, *this, key, std::nullopt);
}

Decoder Decoder::child(std::size_t index, const Json& value) const { return Decoder(value, *this, {}, index); }

DecodingError Decoder::error(DecodingError::Kind kind, std::string debugDescription, std::string typeName) const {
  return {kind, codingPath(), std::move(debugDescription), std::move(typeName), std::nullopt};
}

DecodingError Decoder::typeMismatch(std::string_view typeName) const {
  return error(DecodingError::Kind::typeMismatch,
               "Expected to decode " + std::string(typeName) + " but found " + foundDescription(*value_) + " instead.",
               std::string(typeName));
}

Result<bool, DecodingError> Decoder::decodeBool() const {
  using Outcome = Result<bool, DecodingError>;
  if (!value_->is_boolean()) return Outcome::failure(typeMismatch(typeName<bool>()));
  return Outcome::success(value_->get<bool>());
}

Result<std::int64_t, DecodingError> Decoder::decodeInteger(std::int64_t minimum, std::int64_t maximum) const {
  using Outcome = Result<std::int64_t, DecodingError>;
  // A non-number is a type mismatch. A number that is not an exact integer within [minimum,
  // maximum] is dataCorrupted, for example 200 for an 8-bit integer.
  if (!value_->is_number()) return Outcome::failure(typeMismatch("Int"));
  const std::optional<std::int64_t> value = exactInteger(*value_);
  if (!value || *value < minimum || *value > maximum) {
    return Outcome::failure(
        error(DecodingError::Kind::dataCorrupted, "Parsed JSON number <" + value_->dump() + "> does not fit in Int."));
  }
  return Outcome::success(*value);
}

Result<double, DecodingError> Decoder::decodeDouble() const {
  using Outcome = Result<double, DecodingError>;
  if (!value_->is_number()) return Outcome::failure(typeMismatch(typeName<double>()));
  // Integer JSON numbers convert to double, so 3 decodes as 3.0.
  return Outcome::success(value_->get<double>());
}

Result<std::string, DecodingError> Decoder::decodeString() const {
  using Outcome = Result<std::string, DecodingError>;
  if (!value_->is_string()) return Outcome::failure(typeMismatch(typeName<std::string>()));
  return Outcome::success(value_->get_ref<const std::string&>());
}

Result<Date, DecodingError> Decoder::decodeDate() const {
  using Outcome = Result<Date, DecodingError>;
  // deferredToDate reuses decodeDouble, so a non-number is reported as a Double mismatch; iso8601
  // needs a string that ISO8601DateFormatter accepts.
  if (dateDecodingStrategy_ == DateDecodingStrategy::deferredToDate) {
    auto seconds = decodeDouble();
    if (!seconds) return Outcome::failure(std::move(seconds).error());
    return Outcome::success(Date::fromTimeIntervalSinceReferenceDate(seconds.value()));
  }
  auto text = decodeString();
  if (!text) return Outcome::failure(std::move(text).error());
  if (auto date = ISO8601DateFormatter::date(text.value())) return Outcome::success(*date);
  return Outcome::failure(error(DecodingError::Kind::dataCorrupted, "Expected date string to be ISO8601-formatted."));
}

Result<Data, DecodingError> Decoder::decodeData() const {
  using Outcome = Result<Data, DecodingError>;
  // Non-string JSON is a type mismatch naming String, while bad base64 text is dataCorrupted.
  auto text = decodeString();
  if (!text) return Outcome::failure(std::move(text).error());
  if (auto data = Data::fromBase64Encoded(text.value())) return Outcome::success(std::move(*data));
  return Outcome::failure(error(DecodingError::Kind::dataCorrupted, "Encountered Data is not valid Base64."));
}

}  // namespace platform
