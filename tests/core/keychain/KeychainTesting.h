#pragma once

#include <string>

#include "core/keychain/KeychainWrapper.h"
#include "platform/security/keychain/Keychain.h"
#include "tests/support/SdkTest.h"

namespace morvik::testing {

inline constexpr const char* teamPrefix = "TEAM123456.";

// Who an application of the partner's team is to the keychain: its own group
// first, then the SDK's shared group.
inline platform::KeychainEntitlements partnerEntitlements(const std::string& ownGroup) {
  return {teamPrefix, {ownGroup, std::string(KeychainWrapper::keychainGroupEnding)}};
}

// A host application of the team that lists the shared group in its
// entitlements, as the SDK's integration asks.
class KeychainTest : public SdkTest {
protected:
  KeychainTest() : SdkTest({.mainBundleInfo = {{"AppIdentifierPrefix", teamPrefix}}}) { launch(); }

  // What the host does at each launch before it uses the SDK.
  static void launch() { platform::Keychain::setProcessEntitlements(partnerEntitlements("com.partner.app")); }

  // Another application of the same team on the same device.
  platform::Keychain otherApplication() const {
    return platform::Keychain(device.folder(), partnerEntitlements("com.partner.other"));
  }

  static std::string sharedGroup() { return teamPrefix + std::string(KeychainWrapper::keychainGroupEnding); }
};

}  // namespace morvik::testing
