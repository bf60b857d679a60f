#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/security/keychain/KeychainItem.h"

namespace platform {

// What a keychain store file holds: {"items": [...]}, each item an object
// of its class, access group, service, account, accessibility and its data
// in base64. The items understood, and the entries that are not (damaged, or
// written by a newer keychain), kept as written. A value type.
struct KeychainStoreContents {
  std::vector<KeychainItem> items;
  std::vector<nlohmann::json> unreadableEntries;

  // Nil when the text is not a list of items at all.
  static std::optional<KeychainStoreContents> decode(std::string_view text);
  // The file's text: the items, then the unreadable entries as they were.
  std::string encode() const;
};

}  // namespace platform
