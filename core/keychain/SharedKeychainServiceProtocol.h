#pragma once

#include <memory>
#include <optional>

#include "core/keychain/AppTokenDataModel.h"
#include "core/keychain/KeychainWrapperProtocol.h"
#include "core/keychain/PersonalizedButtonData.h"
#include "core/keychain/SessionIdDataModel.h"

namespace morvik {

// Reads the SDK's three keychain records. A record that is missing or does
// not decode is absent. The services that own a record write it through
// `keychain()`.
class SharedKeychainServiceProtocol {
public:
  virtual ~SharedKeychainServiceProtocol() = default;

  virtual std::optional<AppTokenDataModel> getAppToken() const = 0;
  virtual std::optional<SessionIdDataModel> getSessionId() const = 0;
  virtual std::optional<PersonalizedButtonData> getPersonalizedButtonData() const = 0;

  virtual std::shared_ptr<KeychainWrapperProtocol> keychain() const = 0;
};

}  // namespace morvik
