/*
 * Runs each keychain-store transaction under the folder's file lock. It creates the private
 * folder, takes the lock, clears leftover temporaries, decodes keychain.json, hands the items to
 * the body and, after a successful modify, writes them back atomically. read wraps its const body
 * into the shared path, and modify uses exclusive access. Any failure to create, lock, read or
 * write is logged and returns errSecIO.
 */
#include "platform/security/keychain/KeychainStore.h"

#include <optional>
#include <string>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/StorageLog.h"
#include "platform/security/keychain/KeychainStoreFormat.h"

namespace platform {
namespace {

constexpr const char* storeFileName = "keychain.json";
constexpr const char* lockFileName = "keychain.lock";

}  // namespace

KeychainStore::KeychainStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

OSStatus KeychainStore::read(const std::function<OSStatus(const Items& items)>& body) const {
  return transaction(Access::shared, [&body](Items& items) { return body(items); });
}

OSStatus KeychainStore::modify(const std::function<OSStatus(Items& items)>& body) const {
  return transaction(Access::exclusive, body);
}

OSStatus KeychainStore::transaction(Access access, const std::function<OSStatus(Items& items)>& body) const {
  // Runs on every transaction, so a folder removed between calls is made again.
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
  KeychainStoreContents contents;
  const auto text = AtomicFile::read(file);
  // A missing file is not an error: the body gets no items, and the first successful change
  // creates the file.
  if (text) {
    if (auto decoded = KeychainStoreContents::decode(text.value())) {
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
  // A failed body, or any read, writes nothing, so the file keeps its earlier items.
  if (status != errSecSuccess || access == Access::shared) {
    return status;
  }
  if (!AtomicFile::write(file, contents.encode())) {
    logStorageFault("keychain", "cannot write " + file.string() + "; the previous items stay");
    return errSecIO;
  }
  return errSecSuccess;
}

}  // namespace platform
