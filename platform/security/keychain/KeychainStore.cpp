#include "platform/security/keychain/KeychainStore.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/StorageLog.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace platform {
namespace {

constexpr const char* storeFileName = "keychain.json";
constexpr const char* lockFileName = "keychain.lock";

// An advisory lock on the lock file, held while the object lives. Each
// transaction opens the file anew, so threads of one process exclude each
// other as processes do.
class FileLock {
public:
  FileLock(const std::filesystem::path& file, int operation) {
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0) {
      return;
    }
    while (::flock(descriptor_, operation) != 0) {
      if (errno != EINTR) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);  // releases the lock
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool isHeld() const { return descriptor_ >= 0; }

private:
  int descriptor_ = -1;
};

nlohmann::json encode(const KeychainStore::Items& items) {
  auto list = nlohmann::json::array();
  for (const auto& item : items) {
    list.push_back({{"class", kSecClassGenericPassword},
                    {"accessGroup", item.accessGroup},
                    {"service", item.service},
                    {"account", item.account},
                    {"accessible", item.accessible},
                    {"data", item.data.base64EncodedString()}});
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

std::optional<KeychainStore::Items> decode(std::string_view contents) {
  const auto document = nlohmann::json::parse(contents, nullptr, false);
  const auto list = document.is_object() ? document.find("items") : document.end();
  if (!document.is_object() || list == document.end() || !list->is_array()) {
    return std::nullopt;
  }
  KeychainStore::Items items;
  for (const auto& entry : *list) {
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
    items.push_back({std::move(*accessGroup), std::move(*service), std::move(*account),
                     std::move(*accessible), std::move(*data)});
  }
  return items;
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
  const FileLock lock(folder_ / lockFileName, access == Access::exclusive ? LOCK_EX : LOCK_SH);
  if (!lock.isHeld()) {
    logStorageFault("keychain", "cannot lock " + (folder_ / lockFileName).string());
    return errSecIO;
  }
  const auto file = folder_ / storeFileName;
  Items items;
  const auto contents = AtomicFile::read(file);
  if (contents) {
    if (auto decoded = decode(contents.value())) {
      items = std::move(*decoded);
    } else if (access == Access::exclusive) {
      logStorageFault("keychain", file.string() + " is damaged; set aside as keychain.json.damaged");
      AtomicFile::setAside(file);
    } else {
      logStorageFault("keychain", file.string() + " is damaged; read as empty");
    }
  } else if (contents.error() == AtomicFile::ReadError::unreadable) {
    logStorageFault("keychain", "cannot read " + file.string());
    return errSecIO;
  }

  const OSStatus status = body(items);
  if (status != errSecSuccess || access == Access::shared) {
    return status;
  }
  // Attribute texts are checked UTF-8; replacing is only a guard against a throw.
  const auto text = encode(items).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!AtomicFile::write(file, text)) {
    logStorageFault("keychain", "cannot write " + file.string() + "; the previous items stay");
    return errSecIO;
  }
  return errSecSuccess;
}

}  // namespace platform
