#pragma once

#include <optional>
#include <string>

#include "core/defaults/LoginAuthType.h"
#include "platform/foundation/Date.h"

namespace morvik {

// A refreshed app token: the answer's token, state and code, when the answer
// arrived, and the login route the user last took. A value type.
struct AppTokenUpdate {
  std::optional<std::string> token;
  std::optional<std::string> state;
  std::optional<std::string> code;
  platform::Date dateOfReceiving;
  std::optional<LoginAuthType> authType;

  friend bool operator==(const AppTokenUpdate&, const AppTokenUpdate&) = default;
};

}  // namespace morvik
