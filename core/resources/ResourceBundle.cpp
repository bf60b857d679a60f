/*
 * Finds the resource bundle once, keeps it in a leaked mutex-guarded slot, and lets
 * resetForTesting empty that slot so the next call searches again. sdkVersion reads its key name
 * through StringTable, which also reads this bundle.
 */
#include "core/resources/ResourceBundle.h"

#include <mutex>

#include "core/resources/StringTable.h"
#include "platform/swift/FatalError.h"

namespace morvik {
namespace {

std::shared_ptr<platform::Bundle> findResourcesBundle() {
  // A loaded framework bundle is preferred over a copied resource bundle.
  if (auto framework = platform::Bundle::withIdentifier(ResourceBundle::frameworkBundleIdentifier)) {
    return framework;
  }
  // The path lookup and the bundle load can each fail; both fall through to the stop.
  if (const auto path = platform::Bundle::main()->pathForResource(ResourceBundle::resourceBundleName, "bundle")) {
    if (auto bundle = platform::Bundle::withPath(*path)) {
      return bundle;
    }
  }
  // fatalError does not return, so no value is needed after it.
  platform::fatalError("Добавьте бандл MorvikIdSDKResourcesBundle в ваш проект");
}

struct FoundBundle {
  std::mutex mutex;
  std::shared_ptr<platform::Bundle> bundle;
};

// Leaked on purpose: it lives to the end of the process.
FoundBundle& foundBundle() {
  static auto* found = new FoundBundle();
  return *found;
}

}  // namespace

const std::shared_ptr<platform::Bundle>& ResourceBundle::resourcesBundle() {
  FoundBundle& found = foundBundle();
  const std::lock_guard lock(found.mutex);
  // The search runs under the lock, so concurrent first callers search only once.
  if (!found.bundle) {
    found.bundle = findResourcesBundle();
  }
  return found.bundle;
}

void ResourceBundle::resetForTesting() {
  FoundBundle& found = foundBundle();
  const std::lock_guard lock(found.mutex);
  found.bundle.reset();
}

std::optional<std::string> ResourceBundle::sdkVersion() {
  // resourcesBundle returns and drops the lock before StringTable takes it again, so the
  // non-recursive mutex is never locked twice.
  return resourcesBundle()->objectForInfoDictionaryKey(
      StringTable::text(StringTable::Plain::keysCommonSdkBundleVersion));
}

std::optional<std::string> ResourceBundle::hostAppName() {
  // This reads the main bundle, so it neither caches a result nor stops the process when the
  // resource bundle is absent.
  return platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleName");
}

}  // namespace morvik
