#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/vorn/VORNPresenceCheckerProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"

namespace morvik {

// Finds the group's banking applications: the two known ones by asking the
// application whether their schemes open, and the remote configuration's
// dynamic schemes, which cannot be tested and so count as present.
// Main thread only; holds its two services.
class VORNPresenceChecker final : public VORNPresenceCheckerProtocol {
public:
  VORNPresenceChecker(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                      std::shared_ptr<StaticStorageServiceProtocol> storageService);

  bool isVornInstalled() const override;
  VORNAppInfo autoAuthVorn() const override;

  // The installed applications, then one entry probing the remote list of
  // schemes when there is one; nil instead of an empty list.
  std::optional<std::vector<VORNAppInfo>> installedVorns() const;

  // The stable entries whose scheme the application can open, in order.
  std::vector<VORNAppInfo> filterInstalled(const std::vector<VORNAppInfo>& vorns) const;

  // The known applications: the new one, then the former one.
  std::vector<VORNAppInfo> defaultVorns;

private:
  // The dynamic schemes, then every known application's scheme.
  VORNAppInfo probingEntry() const;

  std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper_;
  std::shared_ptr<StaticStorageServiceProtocol> storageService_;
};

}  // namespace morvik
