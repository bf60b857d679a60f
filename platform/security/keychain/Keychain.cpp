/*
 * Carries out the application's view of the keychain. Each call parses its dictionaries into
 * KeychainQuery values and checks any access group it names against the client's qualified groups.
 * It then runs a body inside a KeychainStore transaction that reads or rewrites the whole item
 * list. Items outside the client's groups are invisible to matching, so one device's store can
 * hold items of several applications. New items take their defaults from newItem, and the
 * per-process client is built lazily under a mutex from the configured or main-bundle
 * entitlements.
 */
#include "platform/security/keychain/Keychain.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/DeviceFolders.h"
#include "platform/foundation/bundle/Bundle.h"

namespace platform {
namespace {

struct ProcessKeychain {
  std::mutex mutex;
  std::optional<KeychainEntitlements> entitlements;
  std::shared_ptr<Keychain> keychain;
};

ProcessKeychain& processKeychain() {
  static auto* instance = new ProcessKeychain;  // left alive for threads still running at exit
  return *instance;
}

KeychainEntitlements mainBundleEntitlements() {
  const auto mainBundle = Bundle::main();
  // A bundle without "AppIdentifierPrefix" gives an empty prefix, so the only group is then the
  // bare application identifier.
  return {mainBundle->objectForInfoDictionaryKey("AppIdentifierPrefix").value_or(""),
          {DeviceFolders::applicationIdentifier()}};
}

SecDictionary attributesOf(const KeychainItem& item, bool withData) {
  // Only the generic-password class is stored, so every returned dictionary names it.
  SecDictionary attributes{{kSecClass, kSecClassGenericPassword},
                           {kSecAttrAccessGroup, item.accessGroup},
                           {kSecAttrService, item.service},
                           {kSecAttrAccount, item.account},
                           {kSecAttrAccessible, item.accessible}};
  if (withData) {
    // Data goes into the dictionary only when the query asked for both attributes and data.
    attributes.emplace(kSecValueData, item.data);
  }
  return attributes;
}

SecItemResult resultOf(const KeychainQuery& query, const std::vector<const KeychainItem*>& matches) {
  // matches is never empty here, because copyMatching returns errSecItemNotFound first, so front()
  // is valid. Without matchAll, the result is the first match in store order.
  if (query.returnAttributes) {
    std::vector<SecDictionary> found;
    for (const auto* item : matches) {
      found.push_back(attributesOf(*item, query.returnData));
    }
    return query.matchAll ? SecItemResult(std::move(found)) : SecItemResult(std::move(found.front()));
  }
  std::vector<Data> found;
  for (const auto* item : matches) {
    found.push_back(item->data);
  }
  return query.matchAll ? SecItemResult(std::move(found)) : SecItemResult(std::move(found.front()));
}

}  // namespace

// Groups are qualified once, at construction: prefix "T." and groups {"app"} give {"T.app"}.
Keychain::Keychain(const std::filesystem::path& deviceFolder, KeychainEntitlements entitlements)
    : store_(deviceFolder / "Keychain"), accessGroups_(entitlements.qualifiedAccessGroups()) {}

std::shared_ptr<Keychain> Keychain::forCurrentProcess() {
  auto& process = processKeychain();
  std::lock_guard lock(process.mutex);
  // Entitlements set before the first call are used; otherwise the main bundle's are taken and
  // remembered for later rebuilds.
  if (!process.keychain) {
    if (!process.entitlements) {
      process.entitlements = mainBundleEntitlements();
    }
    process.keychain = std::make_shared<Keychain>(DeviceFolders::device(), *process.entitlements);
  }
  return process.keychain;
}

void Keychain::setProcessEntitlements(KeychainEntitlements entitlements) {
  auto& process = processKeychain();
  std::lock_guard lock(process.mutex);
  process.entitlements = std::move(entitlements);
  // Dropping the client makes the next forCurrentProcess() build one with the new entitlements;
  // clients already handed out keep the old ones.
  process.keychain.reset();
}

void Keychain::resetForTesting() {
  auto& process = processKeychain();
  std::lock_guard lock(process.mutex);
  process.entitlements.reset();
  process.keychain.reset();
}

bool Keychain::isEntitledTo(const std::optional<std::string>& accessGroup) const {
  // No group named means no restriction here; isVisible then limits the items. Example: with
  // groups {"T.app"}, nullopt and "T.app" pass, and "T.other" fails.
  return !accessGroup || std::find(accessGroups_.begin(), accessGroups_.end(), *accessGroup) != accessGroups_.end();
}

bool Keychain::isVisible(const KeychainItem& item) const { return isEntitledTo(item.accessGroup); }

std::optional<KeychainItem> Keychain::newItem(const KeychainQuery& attributes) const {
  // With no groups there is nowhere to put an item; callers report errSecMissingEntitlement.
  if (accessGroups_.empty()) {
    return std::nullopt;
  }
  KeychainItem defaults{accessGroups_.front(), "", "", kSecAttrAccessibleWhenUnlocked, Data()};
  return attributes.appliedTo(std::move(defaults));
}

OSStatus Keychain::insert(KeychainStore::Items& items, KeychainItem item) {
  // Identity is group, service and account, so two items differing only in data or accessibility
  // clash.
  const bool taken =
      std::any_of(items.begin(), items.end(), [&item](const KeychainItem& other) { return other.hasIdentityOf(item); });
  if (taken) {
    return errSecDuplicateItem;
  }
  items.push_back(std::move(item));
  return errSecSuccess;
}

Result<Keychain::UpdateRequest, OSStatus> Keychain::parseUpdate(const SecDictionary& query,
                                                                const SecDictionary& attributesToUpdate) const {
  using Outcome = Result<UpdateRequest, OSStatus>;
  const auto selection = KeychainQuery::parse(query, KeychainQuery::Use::selection);
  const auto changes = KeychainQuery::parse(attributesToUpdate, KeychainQuery::Use::changes);
  if (!selection || !changes) {
    return Outcome::failure(errSecParam);
  }
  if (!isEntitledTo(selection->accessGroup) || !isEntitledTo(changes->accessGroup)) {
    return Outcome::failure(errSecMissingEntitlement);
  }
  return Outcome::success({selection.value(), changes.value()});
}

OSStatus Keychain::applyUpdate(KeychainStore::Items& items, const KeychainQuery& selection,
                               const KeychainQuery& changes) const {
  // Works on a copy, so a clash found after the changes leaves the caller's items as they were.
  auto updated = items;
  bool matched = false;
  for (auto& item : updated) {
    if (isVisible(item) && selection.matches(item)) {
      item = changes.appliedTo(std::move(item));
      matched = true;
    }
  }
  if (!matched) {
    return errSecItemNotFound;
  }
  // Checks every pair, invisible items included, because identity is unique across the whole
  // store. Example: changing account "a" to "b" is refused when the same group and service already
  // hold "b".
  for (auto first = updated.begin(); first != updated.end(); ++first) {
    const auto clash = std::find_if(std::next(first), updated.end(),
                                    [&first](const KeychainItem& other) { return other.hasIdentityOf(*first); });
    if (clash != updated.end()) {
      return errSecDuplicateItem;
    }
  }
  items = std::move(updated);
  return errSecSuccess;
}

OSStatus Keychain::add(const SecDictionary& attributes) const {
  const auto parsed = KeychainQuery::parse(attributes, KeychainQuery::Use::add);
  if (!parsed) {
    return parsed.error();
  }
  const auto item = newItem(parsed.value());
  // Fails when the client has no groups, or when the dictionary names a group outside them.
  if (!item || !isEntitledTo(parsed->accessGroup)) {
    return errSecMissingEntitlement;
  }
  return store_.modify([&item](KeychainStore::Items& items) { return insert(items, *item); });
}

OSStatus Keychain::copyMatching(const SecDictionary& query, std::optional<SecItemResult>* result) const {
  const auto parsed = KeychainQuery::parse(query, KeychainQuery::Use::search);
  if (!parsed) {
    return parsed.error();
  }
  const KeychainQuery& search = parsed.value();
  if (!isEntitledTo(search.accessGroup)) {
    return errSecMissingEntitlement;
  }
  return store_.read([&](const KeychainStore::Items& items) {
    std::vector<const KeychainItem*> matches;
    for (const auto& item : items) {
      // Items of other applications' groups never match, even when the query names no group.
      if (isVisible(item) && search.matches(item)) {
        matches.push_back(&item);
      }
    }
    if (matches.empty()) {
      return errSecItemNotFound;
    }
    if (result != nullptr) {
      // With neither return flag set, a match clears the result and still returns success.
      if (search.returnData || search.returnAttributes) {
        *result = resultOf(search, matches);
      } else {
        result->reset();
      }
    }
    return errSecSuccess;
  });
}

OSStatus Keychain::update(const SecDictionary& query, const SecDictionary& attributesToUpdate) const {
  const auto request = parseUpdate(query, attributesToUpdate);
  if (!request) {
    return request.error();
  }
  return store_.modify([this, &request](KeychainStore::Items& items) {
    return applyUpdate(items, request->selection, request->changes);
  });
}

OSStatus Keychain::remove(const SecDictionary& query) const {
  const auto parsed = KeychainQuery::parse(query, KeychainQuery::Use::selection);
  if (!parsed) {
    return parsed.error();
  }
  const KeychainQuery& selection = parsed.value();
  if (!isEntitledTo(selection.accessGroup)) {
    return errSecMissingEntitlement;
  }
  return store_.modify([&](KeychainStore::Items& items) {
    // Removes every visible match, not just the first.
    const auto removed = std::remove_if(items.begin(), items.end(), [&](const KeychainItem& item) {
      return isVisible(item) && selection.matches(item);
    });
    if (removed == items.end()) {
      return errSecItemNotFound;
    }
    items.erase(removed, items.end());
    return errSecSuccess;
  });
}

OSStatus Keychain::updateOrAdd(const SecDictionary& query, const SecDictionary& attributesToUpdate) const {
  const auto request = parseUpdate(query, attributesToUpdate);
  if (!request) {
    return request.error();
  }
  // The new item is the selection laid over the defaults, then the changes laid over that, so the
  // changes win. Example: selection service "s" and changes account "a" add {first group, "s",
  // "a"}.
  const auto added = newItem(request->selection);
  if (!added) {
    return errSecMissingEntitlement;
  }
  return store_.modify([this, &request, &added](KeychainStore::Items& items) {
    const OSStatus status = applyUpdate(items, request->selection, request->changes);
    // Adds only when nothing matched; a duplicate or any other failure of the update is returned
    // unchanged.
    return status == errSecItemNotFound ? insert(items, request->changes.appliedTo(*added)) : status;
  });
}

}  // namespace platform
