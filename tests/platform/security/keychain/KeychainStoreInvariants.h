#pragma once

#include <string>
#include <string_view>

#include "platform/security/keychain/KeychainStoreFormat.h"

namespace platform::testing {

// What must hold for any bytes found as a keychain store file: what decodes
// is written back with every item and every entry it did not understand,
// and that text decodes as the same contents and is written the same again.
// The first broken promise, or "" when all hold. Shared by the fuzz target
// and the corpus replay.
inline std::string brokenKeychainStoreInvariant(std::string_view bytes) {
  const auto contents = KeychainStoreContents::decode(bytes);
  if (!contents) return "";
  const std::string written = contents->encode();
  const auto again = KeychainStoreContents::decode(written);
  if (!again) return "written contents did not decode";
  if (again->items != contents->items) return "items changed on the way back";
  if (again->unreadableEntries != contents->unreadableEntries) return "unreadable entries changed on the way back";
  if (again->encode() != written) return "contents were written differently the second time";
  return "";
}

}  // namespace platform::testing
