/*
 * Builds the environment map afresh on each call from the C environ array, then applies the test
 * overlay under a mutex. The overlay is the only state kept, and it is swapped whole.
 */
#include "platform/foundation/ProcessInfo.h"

#include <string_view>
#include <utility>

extern char** environ;

namespace platform {

ProcessInfo& ProcessInfo::processInfo() {
  static auto* instance = new ProcessInfo();
  return *instance;
}

std::map<std::string, std::string> ProcessInfo::environment() const {
  std::map<std::string, std::string> variables;
  // Entries without '=' are skipped. When a name appears twice, emplace keeps the first value.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::size_t equals = variable.find('=');
    if (equals != std::string_view::npos) {
      variables.emplace(variable.substr(0, equals), variable.substr(equals + 1));
    }
  }
  std::lock_guard lock(mutex_);
  for (const auto& [name, value] : overlay_) {
    if (value) {
      variables.insert_or_assign(name, *value);
    } else {
      variables.erase(name);
    }
  }
  return variables;
}

ProcessInfo::EnvironmentOverlay ProcessInfo::setEnvironmentOverlay(EnvironmentOverlay overlay) {
  std::lock_guard lock(mutex_);
  // Hands back the previous overlay so a test can restore it afterwards.
  return std::exchange(overlay_, std::move(overlay));
}

}  // namespace platform
