/*
 * Gives an error its readable text: the userInfo description when present, else a generic sentence
 * built from the domain and code.
 */
#include "platform/foundation/NSError.h"

namespace platform {

std::string NSError::localizedDescription() const {
  if (const auto entry = userInfo_.find(NSLocalizedDescriptionKey); entry != userInfo_.end()) {
    return entry->second;
  }
  return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

}  // namespace platform
