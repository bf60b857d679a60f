#pragma once

#include <memory>
#include <string_view>

#include "core/keychain/SharedKeychainServiceProtocol.h"

namespace morvik {

// The keychain records over one keychain wrapper, each decoded from its
// item's JSON with a plain JSONDecoder.
// Thread-safe as far as its wrapper is; shares the wrapper it is given.
class SharedKeychainService final : public SharedKeychainServiceProtocol {
public:
  // The item key of the personalised-button record, written by another application.
  static constexpr std::string_view personalizedButtonDataKey = "personalizedButtonData";

  explicit SharedKeychainService(std::shared_ptr<KeychainWrapperProtocol> keychain);

  std::optional<AppTokenDataModel> getAppToken() const override;
  std::optional<SessionIdDataModel> getSessionId() const override;
  std::optional<PersonalizedButtonData> getPersonalizedButtonData() const override;

  std::shared_ptr<KeychainWrapperProtocol> keychain() const override { return keychain_; }

private:
  template <typename Record>
  std::optional<Record> record(std::string_view key) const;

  std::shared_ptr<KeychainWrapperProtocol> keychain_;
};

}  // namespace morvik
