#pragma once

#include <optional>
#include <string_view>

namespace morvik {

// The route the user last took to log in, as user defaults record it and
// analytics report it.
enum class LoginAuthType {
  app2app,   // a deep link opened outside
  oidc2app,  // the web-page-only login
  app2web,   // the web page
  morvikID,  // the choice sheet, in analytics only
};

constexpr std::string_view rawValue(LoginAuthType type) {
  switch (type) {
    case LoginAuthType::app2app:
      return "app2app";
    case LoginAuthType::oidc2app:
      return "oidc2app";
    case LoginAuthType::app2web:
      return "app2web";
    case LoginAuthType::morvikID:
      return "morvikID";
  }
  return {};
}

// One of the four texts exactly; anything else is nil.
constexpr std::optional<LoginAuthType> LoginAuthTypeFromRawValue(std::string_view rawValue) {
  for (const LoginAuthType type :
       {LoginAuthType::app2app, LoginAuthType::oidc2app, LoginAuthType::app2web, LoginAuthType::morvikID}) {
    if (morvik::rawValue(type) == rawValue) {
      return type;
    }
  }
  return std::nullopt;
}

}  // namespace morvik
