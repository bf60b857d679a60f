#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/api/Export.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// What a successful app-token refresh hands back: the state and the
// authorization code the server issued. Immutable once made; any thread.
class MORVIK_EXPORT MVKAppTokenResponse : public platform::NSObject {
public:
  MVKAppTokenResponse(std::optional<std::string> state, std::optional<std::string> authCode)
      : state_(std::move(state)), authCode_(std::move(authCode)) {}

  const std::optional<std::string>& state() const { return state_; }
  const std::optional<std::string>& authCode() const { return authCode_; }

private:
  std::optional<std::string> state_;
  std::optional<std::string> authCode_;
};

}  // namespace morvik
