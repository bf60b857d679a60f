#include "identity/vorn/VORNPresenceChecker.h"

#include <string>
#include <utility>

#include "core/resources/StringTable.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIApplication.h"

namespace morvik {
namespace {

using Entry = StringTable::Plain;

bool canOpen(const std::string& scheme) {
  const auto url = platform::URL::fromString(scheme);
  return url && platform::UIApplication::shared()->canOpenURL(*url);
}

}  // namespace

VORNPresenceChecker::VORNPresenceChecker(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                                         std::shared_ptr<StaticStorageServiceProtocol> storageService)
    : defaultVorns{{.icon = "vorn_logo",
                    .name = StringTable::text(Entry::uiVornAppListVornName),
                    .type = VORNAppInfo::Stable{StringTable::text(Entry::networkDeeplinksVornOidcDeeplink)},
                    .description = StringTable::text(Entry::uiVornAppListVornDescription)},
                   {.icon = "morvik_logo",
                    .name = StringTable::text(Entry::uiVornAppListMorvikName),
                    .type = VORNAppInfo::Stable{StringTable::text(Entry::networkDeeplinksZuderuzuroOnlineOidcDeeplink)},
                    .description = StringTable::text(Entry::uiVornAppListMorvikDescription)}},
      appMethodsWrapper_(std::move(appMethodsWrapper)),
      storageService_(std::move(storageService)) {}

bool VORNPresenceChecker::isVornInstalled() const {
  const auto newApp = platform::URL::fromString(StringTable::text(Entry::networkDeeplinksVornOidcDeeplink));
  const auto formerApp =
      platform::URL::fromString(StringTable::text(Entry::networkDeeplinksZuderuzuroOnlineOidcDeeplink));
  if (!newApp || !formerApp) {
    return false;
  }
  const auto& application = platform::UIApplication::shared();
  if (application->canOpenURL(*newApp) || application->canOpenURL(*formerApp)) {
    return true;
  }
  return !storageService_->remoteConfig().dynamicVORNSchemasList.empty();
}

std::optional<std::vector<VORNAppInfo>> VORNPresenceChecker::installedVorns() const {
  auto installed = filterInstalled(defaultVorns);
  if (storageService_->remoteConfig().dynamicVORNSchemasList.empty()) {
    if (installed.empty()) {
      return std::nullopt;
    }
    return installed;
  }
  installed.push_back(probingEntry());
  return installed;
}

VORNAppInfo VORNPresenceChecker::autoAuthVorn() const { return probingEntry(); }

std::vector<VORNAppInfo> VORNPresenceChecker::filterInstalled(const std::vector<VORNAppInfo>& vorns) const {
  std::vector<VORNAppInfo> installed;
  for (const auto& vorn : vorns) {
    const auto* stable = std::get_if<VORNAppInfo::Stable>(&vorn.type);
    if (stable && canOpen(stable->scheme)) {
      installed.push_back(vorn);
    }
  }
  return installed;
}

VORNAppInfo VORNPresenceChecker::probingEntry() const {
  auto schemes = storageService_->remoteConfig().dynamicVORNSchemasList;
  for (const auto& vorn : defaultVorns) {
    if (const auto* stable = std::get_if<VORNAppInfo::Stable>(&vorn.type)) {
      schemes.push_back(stable->scheme);
    }
  }
  return {.icon = "", .name = "", .type = VORNAppInfo::Unstable{std::move(schemes)}, .description = std::nullopt};
}

}  // namespace morvik
