#pragma once

#include <string>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// What one application may reach in the keychain: the access groups it is
// entitled to, each its team prefix followed by a group name
// ("ABCDE12345." + "com.example.shared"). Items added without a group go to
// the first. Applications of one team share the items of the groups they
// both list; that is how the keychain tells applications apart. A value type.
struct MORVIK_PLATFORM_EXPORT KeychainEntitlements {
  std::string teamPrefix;                 // the "AppIdentifierPrefix", dot included
  std::vector<std::string> accessGroups;  // without the prefix, default first

  std::vector<std::string> qualifiedAccessGroups() const {
    std::vector<std::string> groups;
    for (const auto& group : accessGroups) {
      groups.push_back(teamPrefix + group);
    }
    return groups;
  }
};

}  // namespace platform
