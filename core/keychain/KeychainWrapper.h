#pragma once

#include <string>
#include <string_view>

#include "core/keychain/KeychainWrapperProtocol.h"
#include "platform/security/keychain/SecItem.h"

namespace morvik {

// The SDK's records in the keychain group that the partner's applications of
// one developer team share, so that a token or session obtained in one of
// them is seen by the others. An item is a generic password of that group,
// addressed by its key as the service, readable only while the device is
// unlocked and only on this device.
// The group is the host's "AppIdentifierPrefix" (from its info dictionary,
// empty when absent) followed by the SDK's own suffix; the host lists it in
// its keychain entitlements.
// Thread-safe: immutable once made; every call is one synchronous keychain call.
class KeychainWrapper final : public KeychainWrapperProtocol {
public:
  // The info-dictionary key of the developer-team prefix.
  static constexpr std::string_view appIdKey = "AppIdentifierPrefix";
  // The suffix of the shared access group.
  static constexpr std::string_view keychainGroupEnding = "com.morvik.id.shared";

  KeychainWrapper();

  const std::string& sharedKeychainGroup() const { return sharedKeychainGroup_; }

  std::optional<platform::Data> read(std::string_view key) const override;
  bool save(const platform::Data& data, std::string_view key) override;
  bool remove(std::string_view key) override;

private:
  // Class, group and key: the identity of a record's item.
  platform::SecDictionary itemQuery(std::string_view key) const;

  std::string sharedKeychainGroup_;
};

}  // namespace morvik
