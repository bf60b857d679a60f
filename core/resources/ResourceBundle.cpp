#include "core/resources/ResourceBundle.h"

#include "core/resources/StringTable.h"
#include "platform/swift/FatalError.h"

namespace morvik {
namespace {

std::shared_ptr<platform::Bundle> findResourcesBundle() {
  if (auto framework = platform::Bundle::withIdentifier(ResourceBundle::frameworkBundleIdentifier)) {
    return framework;
  }
  if (const auto path = platform::Bundle::main()->pathForResource(ResourceBundle::resourceBundleName, "bundle")) {
    if (auto bundle = platform::Bundle::withPath(*path)) {
      return bundle;
    }
  }
  platform::fatalError("Добавьте бандл MorvikIdSDKResourcesBundle в ваш проект");
}

}  // namespace

const std::shared_ptr<platform::Bundle>& ResourceBundle::resourcesBundle() {
  // Leaked on purpose: it lives to the end of the process.
  static const auto* bundle = new std::shared_ptr<platform::Bundle>(findResourcesBundle());
  return *bundle;
}

std::optional<std::string> ResourceBundle::sdkVersion() {
  return resourcesBundle()->objectForInfoDictionaryKey(
      StringTable::text(StringTable::Plain::keysCommonSdkBundleVersion));
}

std::optional<std::string> ResourceBundle::hostAppName() {
  return platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleName");
}

}  // namespace morvik
