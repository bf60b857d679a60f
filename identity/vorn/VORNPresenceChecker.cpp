/*
 * Decides which banking applications can take the authorization deep link. The two default entries
 * are built from the string table. installedVorns and isVornInstalled combine canOpenURL checks on
 * the default schemes with the remote configuration's dynamic list, after isBankingScheme filters
 * it. probingEntry turns the dynamic schemes plus both default schemes into one unstable entry for
 * VORNAuthMapper to try in order.
 */
#include "identity/vorn/VORNPresenceChecker.h"

#include <string>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "core/url/URLSchemes.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIApplication.h"

namespace morvik {
namespace {

using Entry = StringTable::Plain;

bool canOpen(const std::string& scheme) {
  // A scheme that forms no URL counts as not installed.
  const auto url = platform::URL::fromString(scheme);
  return url && platform::UIApplication::shared()->canOpenURL(*url);
}

// The deep link carries the client, state, nonce and PKCE challenge: a
// scheme that reaches a web page, a script or the device's files would hand
// them to whoever serves it.
bool isBankingScheme(const std::string& scheme) {
  const auto url = platform::URL::fromString(scheme);
  // A scheme that forms no URL is kept; only one recognised as never an application link is
  // dropped.
  if (url && isNeverAnApplicationLink(*url)) {
    diagnostic("🆔🏦❗️ Not a banking application's scheme; left out: " + scheme);
    return false;
  }
  return true;
}

}  // namespace

// The first entry is the new application and the second the former one; probingEntry appends their
// schemes in this order.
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
  // If either known link forms no URL, the answer is false and the dynamic schemes are not
  // consulted.
  if (!newApp || !formerApp) {
    return false;
  }
  const auto& application = platform::UIApplication::shared();
  if (application->canOpenURL(*newApp) || application->canOpenURL(*formerApp)) {
    return true;
  }
  // Neither known application opens, so any dynamic scheme that survives the filter counts as
  // present, since it cannot be tested.
  return !dynamicSchemes().empty();
}

std::optional<std::vector<VORNAppInfo>> VORNPresenceChecker::installedVorns() const {
  auto installed = filterInstalled(defaultVorns);
  auto dynamic = dynamicSchemes();
  // Without dynamic schemes, only the openable defaults are returned; for example, if neither is
  // installed the result is nil.
  if (dynamic.empty()) {
    if (installed.empty()) {
      return std::nullopt;
    }
    return installed;
  }
  // With dynamic schemes, the probing entry follows the installed ones, so the list is never empty
  // in that case.
  installed.push_back(probingEntry(std::move(dynamic)));
  return installed;
}

// Even with no dynamic schemes, the entry still probes both default schemes.
VORNAppInfo VORNPresenceChecker::autoAuthVorn() const { return probingEntry(dynamicSchemes()); }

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

std::vector<std::string> VORNPresenceChecker::dynamicSchemes() const {
  std::vector<std::string> schemes;
  for (const std::string& scheme : storageService_->remoteConfig().dynamicVORNSchemasList) {
    if (isBankingScheme(scheme)) {
      schemes.push_back(scheme);
    }
  }
  return schemes;
}

VORNAppInfo VORNPresenceChecker::probingEntry(std::vector<std::string> schemes) const {
  for (const auto& vorn : defaultVorns) {
    if (const auto* stable = std::get_if<VORNAppInfo::Stable>(&vorn.type)) {
      schemes.push_back(stable->scheme);
    }
  }
  return {.icon = "", .name = "", .type = VORNAppInfo::Unstable{std::move(schemes)}, .description = std::nullopt};
}

}  // namespace morvik
