#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/swift/Result.h"

namespace partnerdemo {

// The non-empty lines a stand server lists at `path` of `host` (what it
// recorded: the collector's batches, the sessions it ended), read over HTTPS
// from its loopback port, trusting only the stand's authority. The failure
// says why they could not be read.
platform::Result<std::vector<std::string>, std::string> fetchStandListing(const std::string& host,
                                                                          std::uint16_t loopbackPort,
                                                                          const std::filesystem::path& authorityPem,
                                                                          const std::string& path);

}  // namespace partnerdemo
