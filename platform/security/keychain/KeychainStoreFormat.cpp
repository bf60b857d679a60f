/*
 * Turns a keychain store's JSON text into KeychainItem values and back. decode parses without
 * exceptions, takes the "items" array and passes each entry through decodeItem. Entries it rejects
 * are kept verbatim in unreadableEntries. encode writes the decoded items first and then those
 * kept entries, so a decode and encode round trip loses no entry, though unreadable ones move
 * after the readable ones.
 */
#include "platform/security/keychain/KeychainStoreFormat.h"

#include <utility>

#include "platform/security/keychain/SecItem.h"

namespace platform {
namespace {

// A missing member and a member of another JSON type both give nullopt, so callers treat them
// alike.
std::optional<std::string> stringMember(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<KeychainItem> decodeItem(const nlohmann::json& entry) {
  // A missing class gives an empty optional, which never equals the class name, so it is rejected
  // like any other class.
  if (!entry.is_object() || stringMember(entry, "class") != kSecClassGenericPassword) {
    return std::nullopt;
  }
  auto accessGroup = stringMember(entry, "accessGroup");
  auto service = stringMember(entry, "service");
  auto account = stringMember(entry, "account");
  auto accessible = stringMember(entry, "accessible");
  const auto base64 = stringMember(entry, "data");
  // "data" must be a string that decodes as base64; if the decode fails, data stays empty and the
  // whole entry is rejected below.
  auto data = base64 ? Data::fromBase64Encoded(*base64) : std::nullopt;
  if (!accessGroup || !service || !account || !accessible || !data) {
    return std::nullopt;
  }
  return KeychainItem{std::move(*accessGroup), std::move(*service), std::move(*account), std::move(*accessible),
                      std::move(*data)};
}

}  // namespace

std::optional<KeychainStoreContents> KeychainStoreContents::decode(std::string_view text) {
  // Passing false makes a parse failure return a discarded value instead of throwing; that value
  // is not an object, so the check below returns nullopt for it.
  const auto document = nlohmann::json::parse(text, nullptr, false);
  const auto list = document.is_object() ? document.find("items") : document.end();
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    return std::nullopt;
  }
  KeychainStoreContents contents;
  // Each entry lands in exactly one of the two lists and keeps its order within that list.
  for (const auto& entry : *list) {
    if (auto item = decodeItem(entry)) {
      contents.items.push_back(std::move(*item));
    } else {
      contents.unreadableEntries.push_back(entry);
    }
  }
  return contents;
}

std::string KeychainStoreContents::encode() const {
  auto list = nlohmann::json::array();
  for (const auto& item : items) {
    list.push_back({{"class", kSecClassGenericPassword},
                    {"accessGroup", item.accessGroup},
                    {"service", item.service},
                    {"account", item.account},
                    {"accessible", item.accessible},
                    {"data", item.data.base64EncodedString()}});
  }
  // Unreadable entries are written back exactly as they were parsed, after every decoded item.
  for (const auto& entry : unreadableEntries) {
    list.push_back(entry);
  }
  const nlohmann::json document = {{"items", std::move(list)}};
  // Attribute texts are checked UTF-8; replacing is only a guard against a throw.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
