#pragma once

#include "platform/quartzcore/CADisplayLink.h"

namespace morvik::testing {

// Makes the display refresh at `interval` seconds (1/120 for a fast
// display) for the lifetime of the object, then restores what was there.
class ScopedRefreshInterval {
public:
  explicit ScopedRefreshInterval(platform::TimeInterval interval)
      : previous_(platform::CADisplayLink::refreshInterval()) {
    platform::CADisplayLink::setRefreshInterval(interval);
  }
  ~ScopedRefreshInterval() { platform::CADisplayLink::setRefreshInterval(previous_); }
  ScopedRefreshInterval(const ScopedRefreshInterval&) = delete;
  ScopedRefreshInterval& operator=(const ScopedRefreshInterval&) = delete;

private:
  platform::TimeInterval previous_;
};

}  // namespace morvik::testing
