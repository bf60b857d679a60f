/*
 * Logs a refused public call as one diagnostic line that names the entry point and the reason.
 */
#include "identity/api/CallRefusal.h"

#include <string>

#include "core/logging/Diagnostics.h"

namespace morvik {

void refuseCall(std::string_view entryPoint, std::string_view reason) {
  diagnostic("🆔⚙️❌ " + std::string(entryPoint) + " refused: " + std::string(reason));
}

}  // namespace morvik
