/*
 * Forwards each free SecItem call to the Keychain object of the current process, one method per
 * call, and returns its status unchanged; the dictionary checks and storage rules happen inside
 * Keychain.
 */
#include "platform/security/keychain/SecItem.h"

#include "platform/security/keychain/Keychain.h"

namespace platform {

OSStatus SecItemAdd(const SecDictionary& attributes) { return Keychain::forCurrentProcess()->add(attributes); }

// The result pointer is passed on as given; what gets written into it is decided by copyMatching.
OSStatus SecItemCopyMatching(const SecDictionary& query, std::optional<SecItemResult>* result) {
  return Keychain::forCurrentProcess()->copyMatching(query, result);
}

OSStatus SecItemUpdate(const SecDictionary& query, const SecDictionary& attributesToUpdate) {
  return Keychain::forCurrentProcess()->update(query, attributesToUpdate);
}

OSStatus SecItemDelete(const SecDictionary& query) { return Keychain::forCurrentProcess()->remove(query); }

OSStatus SecItemUpdateOrAdd(const SecDictionary& query, const SecDictionary& attributesToUpdate) {
  return Keychain::forCurrentProcess()->updateOrAdd(query, attributesToUpdate);
}

}  // namespace platform
