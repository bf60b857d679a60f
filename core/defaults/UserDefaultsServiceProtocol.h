#pragma once

#include <optional>

#include "core/configuration/RemoteConfig.h"
#include "core/defaults/LoginAuthType.h"

namespace morvik {

// The three facts the SDK keeps between launches in the host's user
// defaults: the remote configuration of the day, the login route last taken
// and whether the app-token operation has been called. No failure reaches
// the caller.
class UserDefaultsServiceProtocol {
public:
  virtual ~UserDefaultsServiceProtocol() = default;

  // Stores the configuration with the current date.
  virtual void saveRemoteConfig(const RemoteConfig& config) = 0;
  // The stored configuration when it was stored on the current calendar day;
  // nil when there is none, it is of an earlier day or it does not decode.
  virtual std::optional<RemoteConfig> loadRemoteConfig() const = 0;

  virtual void saveLoginAuthType(LoginAuthType type) = 0;
  // Nil when nothing, or a text that names no route, is stored.
  virtual std::optional<LoginAuthType> loginAuthType() const = 0;

  virtual void setAppTokenHasCalled(bool hasCalled) = 0;
  // False until set.
  virtual bool appTokenHasCalled() const = 0;
};

}  // namespace morvik
