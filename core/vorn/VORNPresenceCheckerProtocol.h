#pragma once

#include <optional>
#include <vector>

#include "core/vorn/VORNAppInfo.h"

namespace morvik {

// Tells which banking applications are present. Main thread only.
class VORNPresenceCheckerProtocol {
public:
  virtual ~VORNPresenceCheckerProtocol() = default;

  virtual bool isVornInstalled() const = 0;
  // The entry an automatic authorization probes: every known scheme, in order.
  virtual VORNAppInfo autoAuthVorn() const = 0;
  // The applications a login can continue in, in the order offered; nil
  // instead of an empty list.
  virtual std::optional<std::vector<VORNAppInfo>> installedVorns() const = 0;
};

}  // namespace morvik
