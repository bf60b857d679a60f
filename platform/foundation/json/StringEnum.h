#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/PlatformExport.h"

namespace platform {

// One case of an enumeration that JSON codes as a string: the value and its
// exact text.
template <typename Enum>
struct MORVIK_PLATFORM_EXPORT StringEnumCase {
  Enum value;
  std::string_view rawValue;
};

// An enumeration takes part in JSON coding when a function `stringEnumCases`
// beside it (found by argument-dependent lookup) returns its cases:
//
//   enum class TokenType { bearer };
//   constexpr std::array<platform::StringEnumCase<TokenType>, 1> stringEnumCases(TokenType) {
//     return {{{TokenType::bearer, "Bearer"}}};
//   }
//
// Decoding matches the text exactly, case included.
template <typename Enum>
concept StringEnum = std::is_enum_v<Enum> && requires(Enum value) {
  stringEnumCases(value);
};

template <StringEnum Enum>
std::optional<Enum> stringEnumValue(std::string_view rawValue) {
  for (const StringEnumCase<Enum>& enumCase : stringEnumCases(Enum{})) {
    if (enumCase.rawValue == rawValue) return enumCase.value;
  }
  return std::nullopt;
}

// The text of a case; empty for a value outside the cases.
template <StringEnum Enum>
std::string_view stringEnumRawValue(Enum value) {
  for (const StringEnumCase<Enum>& enumCase : stringEnumCases(Enum{})) {
    if (enumCase.value == value) return enumCase.rawValue;
  }
  return {};
}

}  // namespace platform
