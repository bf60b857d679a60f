#pragma once

#include "platform/swift/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace partnerdemo {

// What the stand's click-stream collector kept: one line per batch the SDK
// uploaded, as the stand lists them at /stand/received. Read over HTTPS,
// trusting only the stand's authority. A plain value.
struct CollectorReport {
  std::vector<std::string> batches;

  // The failure says why the list could not be read.
  static platform::Result<CollectorReport, std::string> fetch(const std::string& collectorHost,
                                                              std::uint16_t loopbackPort,
                                                              const std::filesystem::path& authorityPem);
  // The event names the batches carry, in order, where their bodies name any.
  std::vector<std::string> eventNames() const;
};

}  // namespace partnerdemo
