/*
 * Converts user defaults values to and from tagged JSON objects whose one member is named after
 * the type. Encoding goes through std::visit over the variant. Decoding checks the member's name
 * and the JSON type of its value, and rejects anything that does not match exactly.
 */
#include "platform/foundation/defaults/UserDefaultsCoding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {
namespace {

constexpr const char* positiveInfinity = "inf";
constexpr const char* negativeInfinity = "-inf";
constexpr const char* notANumber = "nan";

// JSON numbers cannot hold NaN or infinities, so those are written as fixed texts that
// decodeDouble recognises.
nlohmann::json encodeDouble(double number) {
  if (std::isnan(number)) {
    return notANumber;
  }
  if (std::isinf(number)) {
    return number > 0 ? positiveInfinity : negativeInfinity;
  }
  return number;
}

// Integer JSON numbers are accepted too, so {"double": 3} reads as 3.0.
std::optional<double> decodeDouble(const nlohmann::json& value) {
  if (value.is_number()) {
    return value.get<double>();
  }
  if (value == positiveInfinity) {
    return std::numeric_limits<double>::infinity();
  }
  if (value == negativeInfinity) {
    return -std::numeric_limits<double>::infinity();
  }
  if (value == notANumber) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::nullopt;
}

}  // namespace

nlohmann::json encodeUserDefaultsValue(const UserDefaultsValue& value) {
  struct Encoder {
    nlohmann::json operator()(bool flag) const { return {{"bool", flag}}; }
    nlohmann::json operator()(std::int64_t number) const { return {{"int", number}}; }
    nlohmann::json operator()(double number) const { return {{"double", encodeDouble(number)}}; }
    nlohmann::json operator()(const std::string& text) const { return {{"string", text}}; }
    nlohmann::json operator()(const Data& data) const { return {{"data", data.base64EncodedString()}}; }
    nlohmann::json operator()(const Date& date) const { return {{"date", date.timeIntervalSinceReferenceDate()}}; }
  };
  return std::visit(Encoder{}, value);
}

Result<UserDefaultsValue, std::string> decodeUserDefaultsValue(const nlohmann::json& tagged) {
  using Outcome = Result<UserDefaultsValue, std::string>;
  // An empty object, or one with two or more members, is rejected before any member is looked at.
  if (!tagged.is_object() || tagged.size() != 1) {
    return Outcome::failure("not a value of a known type");
  }
  const auto member = tagged.begin();
  const std::string& type = member.key();
  const nlohmann::json& value = member.value();
  if (type == "bool" && value.is_boolean()) {
    return Outcome::success(value.get<bool>());
  }
  // This check comes first because nlohmann's is_number_integer also holds for unsigned numbers;
  // without it, 9223372036854775808 would pass the next test.
  if (type == "int" && value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return Outcome::failure("the integer " + value.dump() + " is beyond the largest 64-bit signed integer");
  }
  // A float such as {"int": 3.0} matches neither test and ends as not a known type.
  if (type == "int" && value.is_number_integer()) {
    return Outcome::success(value.get<std::int64_t>());
  }
  if (type == "double") {
    if (const auto number = decodeDouble(value)) {
      return Outcome::success(*number);
    }
  }
  if (type == "string" && value.is_string()) {
    return Outcome::success(value.get<std::string>());
  }
  // Text that is not valid base64 falls through to the generic failure.
  if (type == "data" && value.is_string()) {
    if (auto data = Data::fromBase64Encoded(value.get<std::string>())) {
      return Outcome::success(std::move(*data));
    }
  }
  // Any JSON number is taken as seconds, integers included.
  if (type == "date" && value.is_number()) {
    return Outcome::success(Date::fromTimeIntervalSinceReferenceDate(value.get<double>()));
  }
  return Outcome::failure("not a value of a known type");
}

}  // namespace platform
