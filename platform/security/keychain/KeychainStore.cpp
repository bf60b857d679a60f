#include "platform/security/keychain/KeychainStore.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/StorageLog.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace platform {
namespace {

constexpr const char* storeFileName = "keychain.json";
constexpr const char* lockFileName = "keychain.lock";

// What the file holds: the items understood, and the entries that are not
// (damaged, or written by a newer keychain), kept as written.
struct StoreContents {
  KeychainStore::Items items;
  std::vector<nlohmann::json> unreadableEntries;
};

nlohmann::json encode(const StoreContents& contents) {
  auto list = nlohmann::json::array();
  for (const auto& item : contents.items) {
    list.push_back({{"class", kSecClassGenericPassword},
                    {"accessGroup", item.accessGroup},
                    {"service", item.service},
                    {"account", item.account},
                    {"accessible", item.accessible},
                    {"data", item.data.base64EncodedString()}});
  }
  for (const auto& entry : contents.unreadableEntries) {
    list.push_back(entry);
  }
  return {{"items", std::move(list)}};
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<KeychainItem> decodeItem(const nlohmann::json& entry) {
  if (!entry.is_object() || stringMember(entry, "class") != kSecClassGenericPassword) {
    return std::nullopt;
  }
  auto accessGroup = stringMember(entry, "accessGroup");
  auto service = stringMember(entry, "service");
  auto account = stringMember(entry, "account");
  auto accessible = stringMember(entry, "accessible");
  const auto base64 = stringMember(entry, "data");
  auto data = base64 ? Data::fromBase64Encoded(*base64) : std::nullopt;
  if (!accessGroup || !service || !account || !accessible || !data) {
    return std::nullopt;
  }
  return KeychainItem{std::move(*accessGroup), std::move(*service), std::move(*account), std::move(*accessible),
                      std::move(*data)};
}

// Nil when the file is not a list of items at all.
std::optional<StoreContents> decode(std::string_view text) {
  const auto document = nlohmann::json::parse(text, nullptr, false);
  const auto list = document.is_object() ? document.find("items") : document.end();
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    return std::nullopt;
  }
  StoreContents contents;
  for (const auto& entry : *list) {
    if (auto item = decodeItem(entry)) {
      contents.items.push_back(std::move(*item));
    } else {
      contents.unreadableEntries.push_back(entry);
    }
  }
  return contents;
}

}  // namespace

KeychainStore::KeychainStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

OSStatus KeychainStore::read(const std::function<OSStatus(const Items& items)>& body) const {
  return transaction(Access::shared, [&body](Items& items) { return body(items); });
}

OSStatus KeychainStore::modify(const std::function<OSStatus(Items& items)>& body) const {
  return transaction(Access::exclusive, body);
}

OSStatus KeychainStore::transaction(Access access, const std::function<OSStatus(Items& items)>& body) const {
  if (!AtomicFile::createPrivateDirectories(folder_)) {
    logStorageFault("keychain", "cannot create " + folder_.string());
    return errSecIO;
  }
  const FileLock lock(folder_ / lockFileName,
                      access == Access::exclusive ? FileLock::Access::exclusive : FileLock::Access::shared);
  if (!lock.isHeld()) {
    logStorageFault("keychain", "cannot lock " + (folder_ / lockFileName).string());
    return errSecIO;
  }
  const auto file = folder_ / storeFileName;
  // Every writer holds the lock exclusively, so a temporary seen now was
  // left by a write that never finished: a full copy of the items.
  if (const int removed = AtomicFile::removeStaleTemporaries(file); removed > 0) {
    logStorageFault("keychain", "removed " + std::to_string(removed) + " temporary file(s) of an interrupted write");
  }
  StoreContents contents;
  const auto text = AtomicFile::read(file);
  if (text) {
    if (auto decoded = decode(text.value())) {
      contents = std::move(*decoded);
    } else if (access == Access::shared) {
      logStorageFault("keychain", file.string() + " is damaged; read as empty");
    } else if (AtomicFile::setAside(file)) {
      logStorageFault("keychain", file.string() + " is damaged; set aside beside it");
    } else {
      logStorageFault("keychain", file.string() + " is damaged and cannot be set aside; left unchanged");
      return errSecIO;
    }
  } else if (text.error() == AtomicFile::ReadError::unreadable) {
    logStorageFault("keychain", "cannot read " + file.string());
    return errSecIO;
  }
  if (!contents.unreadableEntries.empty()) {
    logStorageFault("keychain", std::to_string(contents.unreadableEntries.size()) + " damaged item(s) in " +
                                    file.string() + " skipped; they stay in the file as written");
  }

  const OSStatus status = body(contents.items);
  if (status != errSecSuccess || access == Access::shared) {
    return status;
  }
  // Attribute texts are checked UTF-8; replacing is only a guard against a throw.
  const auto written = encode(contents).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AtomicFile::write(file, written)) {
    logStorageFault("keychain", "cannot write " + file.string() + "; the previous items stay");
    return errSecIO;
  }
  return errSecSuccess;
}

}  // namespace platform
