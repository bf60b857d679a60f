#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/PlatformExport.h"
#include "platform/swift/Double.h"

// The language's `String(describing:)` and `String(reflecting:)` for the
// values log texts show: texts, numbers, booleans, optionals, arrays and
// dictionaries. Optionals read "Optional(…)" or "nil"; inside optionals and
// collections texts are quoted and escaped: `["k": "v"]`, `[:]`, `[]`.
namespace platform {

// A text as the language's debug description writes it: in double quotes,
// with \0 \t \n \r \" \' \\ and other control characters escaped.
MORVIK_PLATFORM_EXPORT std::string quotedDescription(std::string_view text);

template <typename Value>
std::string describing(const Value& value);

template <typename Value>
std::string reflecting(const Value& value);

namespace describing_detail {

template <typename Value>
struct MORVIK_PLATFORM_EXPORT IsOptional : std::false_type {};
template <typename Wrapped>
struct IsOptional<std::optional<Wrapped>> : std::true_type {};

template <typename Value>
concept Text = std::is_convertible_v<const Value&, std::string_view>;

template <typename Value>
concept Dictionary = std::ranges::range<Value> && requires {
  typename Value::mapped_type;
};

template <typename Value>
concept Integer = std::is_integral_v<Value> && !std::is_same_v<Value, bool> && !std::is_same_v<Value, char> &&
                  !std::is_same_v<Value, char8_t> && !std::is_same_v<Value, char16_t> &&
                  !std::is_same_v<Value, char32_t> && !std::is_same_v<Value, wchar_t>;

template <typename Value>
inline constexpr bool unsupported = false;

}  // namespace describing_detail

template <typename Value>
std::string describing(const Value& value) {
  using namespace describing_detail;
  if constexpr (Text<Value>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<Value, bool>) {
    return value ? "true" : "false";
  } else if constexpr (Integer<Value>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<Value, double>) {
    return doubleDescription(value);
  } else if constexpr (std::is_same_v<Value, std::nullopt_t>) {
    return "nil";
  } else if constexpr (IsOptional<Value>::value) {
    return value ? "Optional(" + reflecting(*value) + ")" : "nil";
  } else if constexpr (Dictionary<Value>) {
    if (std::ranges::empty(value)) {
      return "[:]";
    }
    std::string text = "[";
    for (const auto& [key, element] : value) {
      text += (text.size() > 1 ? ", " : "") + reflecting(key) + ": " + reflecting(element);
    }
    return text + "]";
  } else if constexpr (std::ranges::range<Value>) {
    std::string text = "[";
    for (const auto& element : value) {
      text += (text.size() > 1 ? ", " : "") + reflecting(element);
    }
    return text + "]";
  } else {
    static_assert(unsupported<Value>, "no language description for this type");
  }
}

template <typename Value>
std::string reflecting(const Value& value) {
  if constexpr (describing_detail::Text<Value>) {
    return quotedDescription(value);
  } else {
    return describing(value);
  }
}

}  // namespace platform
