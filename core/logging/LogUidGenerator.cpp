/*
 * Builds log identifiers from a fresh UUID string with its dashes removed, taking the 36-character
 * form down to 32 characters.
 */
#include "core/logging/LogUidGenerator.h"

#include <algorithm>

#include "platform/foundation/UUID.h"

namespace morvik {

std::string LogUidGenerator::generate() const {
  std::string identifier = platform::UUID().uuidString();
  std::erase(identifier, '-');
  return identifier;
}

}  // namespace morvik
