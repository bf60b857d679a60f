#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/security/keychain/KeychainItem.h"
#include "platform/security/keychain/SecItem.h"
#include "platform/swift/Result.h"

namespace platform {

// One attribute dictionary of a keychain call, checked and typed. Which keys
// a dictionary may hold depends on its use; anything else, a value of the
// wrong type, text that is not UTF-8, an unknown class, accessibility or
// match limit is errSecParam. A value type.
struct MORVIK_PLATFORM_EXPORT KeychainQuery {
  enum class Use {
    add,        // class, attributes, data
    search,     // class, attributes, return and limit options
    selection,  // class, attributes: the items an update or delete touches
    changes,    // attributes and data, no class: what an update sets
  };

  std::optional<std::string> accessGroup;
  std::optional<std::string> service;
  std::optional<std::string> account;
  std::optional<std::string> accessible;
  std::optional<Data> data;
  bool returnData = false;
  bool returnAttributes = false;
  bool matchAll = false;

  static Result<KeychainQuery, OSStatus> parse(const SecDictionary& dictionary, Use use);

  // Whether the item has every attribute this query gives.
  bool matches(const KeychainItem& item) const;

  // The item with this query's attributes and data put over its own.
  KeychainItem appliedTo(KeychainItem item) const;
};

}  // namespace platform
