#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/security/keychain/KeychainEntitlements.h"
#include "platform/security/keychain/KeychainQuery.h"
#include "platform/security/keychain/KeychainStore.h"
#include "platform/security/keychain/SecItem.h"

namespace platform {

// The keychain as one application sees it: the calls of SecItem.h made with
// its entitlements against the keychain store of a device folder
// ("<device>/Keychain"). Any number of clients, in this process or in
// others, share one device's items; a client with other entitlements stands
// for another application of the device.
//
// `forCurrentProcess()` is the client behind the SecItem functions: the
// device folder of DeviceFolders and the process's entitlements, by default
// the main bundle's "AppIdentifierPrefix" with its bundle identifier as the
// one group. A host that shares a group sets its entitlements first.
// Thread-safe; immutable; held by std::shared_ptr.
class MORVIK_PLATFORM_EXPORT Keychain {
public:
  Keychain(const std::filesystem::path& deviceFolder, KeychainEntitlements entitlements);

  static std::shared_ptr<Keychain> forCurrentProcess();
  // Process configuration: who this application is to the keychain.
  static void setProcessEntitlements(KeychainEntitlements entitlements);
  // Forgets the process's client and entitlements; the next call makes them again.
  static void resetForTesting();

  OSStatus add(const SecDictionary& attributes) const;
  OSStatus copyMatching(const SecDictionary& query, std::optional<SecItemResult>* result) const;
  OSStatus update(const SecDictionary& query, const SecDictionary& attributesToUpdate) const;
  OSStatus remove(const SecDictionary& query) const;
  OSStatus updateOrAdd(const SecDictionary& query, const SecDictionary& attributesToUpdate) const;

private:
  bool isEntitledTo(const std::optional<std::string>& accessGroup) const;
  bool isVisible(const KeychainItem& item) const;
  std::optional<KeychainItem> newItem(const KeychainQuery& attributes) const;
  static OSStatus insert(KeychainStore::Items& items, KeychainItem item);
  struct UpdateRequest {
    KeychainQuery selection;
    KeychainQuery changes;
  };
  Result<UpdateRequest, OSStatus> parseUpdate(const SecDictionary& query,
                                              const SecDictionary& attributesToUpdate) const;
  OSStatus applyUpdate(KeychainStore::Items& items, const KeychainQuery& selection, const KeychainQuery& changes) const;

  KeychainStore store_;
  std::vector<std::string> accessGroups_;
};

}  // namespace platform
