#pragma once

#include <string>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"

namespace platform {

// One generic-password item as the keychain store keeps it. Its identity is
// the access group, service and account (the class is always generic
// password); absent service and account are empty. A value type.
struct MORVIK_PLATFORM_EXPORT KeychainItem {
  std::string accessGroup;
  std::string service;
  std::string account;
  std::string accessible;
  Data data;

  bool hasIdentityOf(const KeychainItem& other) const {
    return accessGroup == other.accessGroup && service == other.service && account == other.account;
  }

  friend bool operator==(const KeychainItem&, const KeychainItem&) = default;
};

}  // namespace platform
