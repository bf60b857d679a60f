/*
 * Turns a SecDictionary into a KeychainQuery. It answers errSecParam for any key not allowed in
 * the given use, a value of the wrong variant, text that is not valid UTF-8, or an unknown class,
 * match limit or accessibility. It also matches queries against items and lays them over items. An
 * attribute that is absent stays unset: matches then accepts any value, and appliedTo keeps the
 * item's own.
 */
#include "platform/security/keychain/KeychainQuery.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/foundation/UTF8.h"

namespace platform {
namespace {

// The only accessibility values accepted; any other string is refused.
constexpr std::array accessibilities{
    std::string_view(kSecAttrAccessibleWhenUnlocked),
    std::string_view(kSecAttrAccessibleAfterFirstUnlock),
    std::string_view(kSecAttrAccessibleWhenUnlockedThisDeviceOnly),
    std::string_view(kSecAttrAccessibleAfterFirstUnlockThisDeviceOnly),
    std::string_view(kSecAttrAccessibleWhenPasscodeSetThisDeviceOnly),
};

bool allowedIn(std::string_view key, KeychainQuery::Use use) {
  using Use = KeychainQuery::Use;
  if (key == kSecClass) {
    // The class is required in add, search and selection, and refused in changes.
    return use != Use::changes;
  }
  if (key == kSecAttrService || key == kSecAttrAccount || key == kSecAttrAccessGroup || key == kSecAttrAccessible) {
    return true;
  }
  if (key == kSecValueData) {
    // Data can be stored or changed, never searched for.
    return use == Use::add || use == Use::changes;
  }
  if (key == kSecReturnData || key == kSecReturnAttributes || key == kSecMatchLimit) {
    // Return and limit options only make sense when copying results out.
    return use == Use::search;
  }
  // Unknown keys are refused in every use.
  return false;
}

const std::string* text(const SecValue& value) {
  const auto* found = std::get_if<std::string>(&value);
  // A string that is not valid UTF-8 counts the same as a value of the wrong type.
  return found != nullptr && isValidUTF8(*found) ? found : nullptr;
}

}  // namespace

Result<KeychainQuery, OSStatus> KeychainQuery::parse(const SecDictionary& dictionary, Use use) {
  using Outcome = Result<KeychainQuery, OSStatus>;
  const auto invalid = Outcome::failure(errSecParam);
  KeychainQuery query;
  bool hasClass = false;
  for (const auto& [key, value] : dictionary) {
    if (!allowedIn(key, use)) {
      return invalid;
    }
    if (key == kSecValueData) {
      const auto* data = std::get_if<Data>(&value);
      if (data == nullptr) {
        return invalid;
      }
      query.data = *data;
    } else if (key == kSecReturnData || key == kSecReturnAttributes) {
      const auto* flag = std::get_if<bool>(&value);
      if (flag == nullptr) {
        return invalid;
      }
      (key == kSecReturnData ? query.returnData : query.returnAttributes) = *flag;
    } else {
      const auto* string = text(value);
      if (string == nullptr) {
        return invalid;
      }
      if (key == kSecClass) {
        if (*string != kSecClassGenericPassword) {
          return invalid;
        }
        hasClass = true;
      } else if (key == kSecMatchLimit) {
        if (*string != kSecMatchLimitOne && *string != kSecMatchLimitAll) {
          return invalid;
        }
        // kSecMatchLimitOne leaves matchAll false, the same as giving no limit.
        query.matchAll = *string == kSecMatchLimitAll;
      } else if (key == kSecAttrAccessible) {
        if (std::find(accessibilities.begin(), accessibilities.end(), *string) == accessibilities.end()) {
          return invalid;
        }
        query.accessible = *string;
      } else if (key == kSecAttrAccessGroup) {
        // Any group text is accepted here; Keychain checks it against the entitlements.
        query.accessGroup = *string;
      } else if (key == kSecAttrService) {
        query.service = *string;
      } else {
        // The only allowed string key left here is kSecAttrAccount.
        query.account = *string;
      }
    }
  }
  // Changes never name a class (allowedIn refuses it) and must change something.
  const bool complete = use == Use::changes ? !dictionary.empty() : hasClass;
  // Example: a search without kSecClass is refused even if otherwise valid, and so is an empty
  // changes dictionary.
  if (!complete) {
    return invalid;
  }
  return Outcome::success(std::move(query));
}

bool KeychainQuery::matches(const KeychainItem& item) const {
  // Example: a query with only service "s" matches every item whose service is "s", whatever its
  // group, account or accessibility.
  return (!accessGroup || *accessGroup == item.accessGroup) && (!service || *service == item.service) &&
         (!account || *account == item.account) && (!accessible || *accessible == item.accessible);
}

KeychainItem KeychainQuery::appliedTo(KeychainItem item) const {
  if (accessGroup) {
    item.accessGroup = *accessGroup;
  }
  if (service) {
    item.service = *service;
  }
  if (account) {
    item.account = *account;
  }
  if (accessible) {
    item.accessible = *accessible;
  }
  // Data is set only by the add and changes uses, the only ones that accept it.
  if (data) {
    item.data = *data;
  }
  return item;
}

}  // namespace platform
