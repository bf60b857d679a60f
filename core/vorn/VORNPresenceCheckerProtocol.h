#pragma once

#include "core/vorn/VORNAppInfo.h"

namespace morvik {

// Tells which banking applications are present. Main thread only.
class VORNPresenceCheckerProtocol {
public:
  virtual ~VORNPresenceCheckerProtocol() = default;

  virtual bool isVornInstalled() const = 0;
  // The entry an automatic authorization probes: every known scheme, in order.
  virtual VORNAppInfo autoAuthVorn() const = 0;
};

}  // namespace morvik
