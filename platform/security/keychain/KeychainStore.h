#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/security/keychain/KeychainItem.h"
#include "platform/security/keychain/SecItem.h"

namespace platform {

// The items of one device's keychain in a folder shared by every process of
// that device: "keychain.json" (mode 0600, folder 0700) and the lock file
// beside it. Each transaction takes the lock (shared to read, exclusive to
// change), reads the file, runs its body, writes the changed items to a
// temporary file and renames it over the store, then unlocks. Nothing is
// kept between transactions, so each one sees every earlier write of any
// process. Temporary files an interrupted write left are removed under the
// lock. An item that cannot be understood is skipped and logged, and stays in
// the file as written; a file that cannot be understood at all counts as
// empty: a change sets it aside first (each such copy is kept), and both log it.
// Thread-safe and process-safe; a value type holding only the folder.
class MORVIK_PLATFORM_EXPORT KeychainStore {
public:
  using Items = std::vector<KeychainItem>;

  explicit KeychainStore(std::filesystem::path folder);

  // The body's status, or errSecIO when the store cannot be locked or read.
  OSStatus read(const std::function<OSStatus(const Items& items)>& body) const;

  // Writes the items back when the body returns errSecSuccess; errSecIO,
  // with the file unchanged, when that write fails.
  OSStatus modify(const std::function<OSStatus(Items& items)>& body) const;

private:
  enum class Access { shared, exclusive };
  OSStatus transaction(Access access, const std::function<OSStatus(Items& items)>& body) const;

  std::filesystem::path folder_;
};

}  // namespace platform
