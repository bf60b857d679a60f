#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/vorn/VORNPresenceCheckerProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"

namespace morvik {

// Finds the group's banking applications: the two known ones by asking the
// application whether their schemes open, and the remote configuration's
// dynamic schemes, which cannot be tested and so count as present. A
// dynamic scheme of the web (http, https), a script or a local file
// (javascript, file, data) is no banking application's and is left out.
// Main thread only; holds its two services.
class VORNPresenceChecker final : public VORNPresenceCheckerProtocol {
public:
  VORNPresenceChecker(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                      std::shared_ptr<StaticStorageServiceProtocol> storageService);

  bool isVornInstalled() const override;
  VORNAppInfo autoAuthVorn() const override;

  // The installed applications, then one entry probing the remote list of
  // schemes when there is one; nil instead of an empty list.
  std::optional<std::vector<VORNAppInfo>> installedVorns() const override;

  // The stable entries whose scheme the application can open, in order.
  std::vector<VORNAppInfo> filterInstalled(const std::vector<VORNAppInfo>& vorns) const;

  // The known applications: the new one, then the former one.
  std::vector<VORNAppInfo> defaultVorns;

private:
  // The remote configuration's dynamic schemes that may be an application's.
  std::vector<std::string> dynamicSchemes() const;
  // The dynamic schemes given, then every known application's scheme.
  VORNAppInfo probingEntry(std::vector<std::string> schemes) const;

  std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper_;
  std::shared_ptr<StaticStorageServiceProtocol> storageService_;
};

}  // namespace morvik
