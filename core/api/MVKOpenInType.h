#pragma once

#include <optional>
#include <string_view>

namespace morvik {

// Where a partner's outside link opens.
enum class MVKOpenInType {
  webView,
  browser,
};

// "webview" or "browser", matched exactly; anything else is nil.
constexpr std::optional<MVKOpenInType> MVKOpenInTypeFromRawValue(std::string_view rawValue) {
  if (rawValue == "webview") {
    return MVKOpenInType::webView;
  }
  if (rawValue == "browser") {
    return MVKOpenInType::browser;
  }
  return std::nullopt;
}

constexpr std::string_view rawValue(MVKOpenInType type) {
  return type == MVKOpenInType::webView ? "webview" : "browser";
}

}  // namespace morvik
