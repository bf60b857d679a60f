#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/security/SecBase.h"

namespace platform {

// A keychain attribute dictionary: the key constants below to their values.
using SecValue = std::variant<std::string, Data, bool, std::int64_t>;
using SecDictionary = std::map<std::string, SecValue>;

// What SecItemCopyMatching returns: the data or the attributes of one item,
// or a list of them with kSecMatchLimitAll.
using SecItemResult = std::variant<Data, SecDictionary, std::vector<Data>, std::vector<SecDictionary>>;

// Item class, the one kind of item this keychain keeps.
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecClass = "class";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecClassGenericPassword = "genericPassword";

// Attributes. An item's identity is class, access group, service and account.
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrService = "service";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccount = "account";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessGroup = "accessGroup";
// Stored and matched, never enforced: this device has no lock state.
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessible = "accessible";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessibleWhenUnlocked = "whenUnlocked";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessibleAfterFirstUnlock = "afterFirstUnlock";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessibleWhenUnlockedThisDeviceOnly =
    "whenUnlockedThisDeviceOnly";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessibleAfterFirstUnlockThisDeviceOnly =
    "afterFirstUnlockThisDeviceOnly";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecAttrAccessibleWhenPasscodeSetThisDeviceOnly =
    "whenPasscodeSetThisDeviceOnly";

// The item's secret bytes.
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecValueData = "valueData";

// Search options.
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecReturnData = "returnData";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecReturnAttributes = "returnAttributes";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecMatchLimit = "matchLimit";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecMatchLimitOne = "matchLimitOne";
MORVIK_PLATFORM_EXPORT inline constexpr const char* kSecMatchLimitAll = "matchLimitAll";

// The keychain calls, made by this process as the application its keychain
// entitlements describe (see Keychain). Every call checks its dictionary
// first: a missing kSecClass, an unknown key or a value of the wrong type or
// range gives errSecParam. A group the application is not entitled to gives
// errSecMissingEntitlement. Synchronous; callable from any thread.

// Adds one item (kSecClass, attributes, kSecValueData); without a group it
// goes to the application's first group. errSecDuplicateItem when an item
// of the same identity exists.
MORVIK_PLATFORM_EXPORT OSStatus SecItemAdd(const SecDictionary& attributes);

// Finds the items whose attributes equal every attribute the query gives,
// in the groups it names or, without a group, every group of the application,
// oldest first. `result`, when given, receives what kSecReturnData and
// kSecReturnAttributes ask for, of the first match (kSecMatchLimitOne, the
// default) or of all. errSecItemNotFound without a match.
MORVIK_PLATFORM_EXPORT OSStatus SecItemCopyMatching(const SecDictionary& query, std::optional<SecItemResult>* result);

// Changes every matching item; errSecItemNotFound without a match,
// errSecDuplicateItem when a change would give two items one identity.
MORVIK_PLATFORM_EXPORT OSStatus SecItemUpdate(const SecDictionary& query, const SecDictionary& attributesToUpdate);

// Removes every matching item; errSecItemNotFound without a match.
MORVIK_PLATFORM_EXPORT OSStatus SecItemDelete(const SecDictionary& query);

// This keychain's own addition: SecItemUpdate, and SecItemAdd of the query's
// attributes with the changes when nothing matched, in one locked
// transaction, so a reader never sees the item missing and a failed write
// leaves the previous item as it was.
MORVIK_PLATFORM_EXPORT OSStatus SecItemUpdateOrAdd(const SecDictionary& query, const SecDictionary& attributesToUpdate);

}  // namespace platform
