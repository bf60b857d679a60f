#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/swift/Result.h"

namespace partnerdemo {

// What the stand's click-stream collector kept: one line per batch the SDK
// uploaded, as the stand lists them at /stand/received. Read over HTTPS,
// trusting only the stand's authority. A plain value.
struct CollectorReport {
  struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
  };

  std::vector<std::string> batches;

  // The failure says why the list could not be read.
  static platform::Result<CollectorReport, std::string> fetch(const std::string& collectorHost,
                                                              std::uint16_t loopbackPort,
                                                              const std::filesystem::path& authorityPem);
  // The events the batches carry, in order; a batch that is not the
  // click-stream format adds none, a parameter that is not text is left out.
  std::vector<Event> events() const;
  // Whether an event of that name arrived.
  bool contains(const std::string& eventName) const;
};

}  // namespace partnerdemo
