/*
 * Implements keychain access for the SDK's records as generic-password items in one shared access
 * group. The constructor builds the group text once. itemQuery gives every operation the same
 * class, group and service key, and read, save and remove each add only what their Security call
 * needs. Each operation first passes a note naming the key to the diagnostic sink.
 */
#include "core/keychain/KeychainWrapper.h"

#include <string>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "platform/foundation/bundle/Bundle.h"

namespace morvik {
namespace {

// These texts are prefixes; note() appends the key to them.
constexpr std::string_view readNote = "🆔🔑🔒 Защищенное хранилище: попытка достать запись для ключа: ";
constexpr std::string_view saveNote = "🆔🔑🔒 Защищенное хранилище: сохранение записи для ключа: ";
constexpr std::string_view deleteNote = "🆔🔑🔒 Защищенное хранилище: удаление записи для ключа: ";

void note(std::string_view text, std::string_view key) {
  // The text is composed even when no sink is installed, unlike Logger's blocks, which check
  // hasDiagnosticSink first.
  std::string composed(text);
  composed += key;
  diagnostic(composed);
}

}  // namespace

// With no prefix in the info dictionary, the group is just the suffix "com.morvik.id.shared". With
// a prefix "ABCDE12345.", it becomes "ABCDE12345.com.morvik.id.shared".
KeychainWrapper::KeychainWrapper()
    : sharedKeychainGroup_(platform::Bundle::main()->objectForInfoDictionaryKey(appIdKey).value_or("") +
                           std::string(keychainGroupEnding)) {}

platform::SecDictionary KeychainWrapper::itemQuery(std::string_view key) const {
  return {{platform::kSecClass, platform::kSecClassGenericPassword},
          {platform::kSecAttrAccessGroup, sharedKeychainGroup_},
          {platform::kSecAttrService, std::string(key)}};
}

std::optional<platform::Data> KeychainWrapper::read(std::string_view key) const {
  note(readNote, key);
  platform::SecDictionary query = itemQuery(key);
  // Asks for the item's data and for at most one match.
  query.emplace(platform::kSecReturnData, true);
  query.emplace(platform::kSecMatchLimit, platform::kSecMatchLimitOne);
  std::optional<platform::SecItemResult> result;
  if (platform::SecItemCopyMatching(query, &result) != platform::errSecSuccess || !result) {
    return std::nullopt;
  }
  // A successful call whose result holds something other than Data is treated the same as no item.
  if (auto* data = std::get_if<platform::Data>(&*result)) {
    return std::move(*data);
  }
  return std::nullopt;
}

bool KeychainWrapper::save(const platform::Data& data, std::string_view key) {
  note(saveNote, key);
  // The accessibility setting travels with every save, so both the update path and the add path
  // leave the item readable only when unlocked and only on this device.
  const platform::SecDictionary changes{
      {platform::kSecValueData, data},
      {platform::kSecAttrAccessible, platform::kSecAttrAccessibleWhenUnlockedThisDeviceOnly}};
  return platform::SecItemUpdateOrAdd(itemQuery(key), changes) == platform::errSecSuccess;
}

bool KeychainWrapper::remove(std::string_view key) {
  note(deleteNote, key);
  return platform::SecItemDelete(itemQuery(key)) == platform::errSecSuccess;
}

}  // namespace morvik
