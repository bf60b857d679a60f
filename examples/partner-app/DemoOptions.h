#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/swift/Result.h"

namespace partnerdemo {

// What scripts/run-demo tells the partner application about the running
// stand and provider, and how much to show. A plain value.
struct DemoOptions {
  // The OpenID provider, "https://127.0.0.1:PORT", certified by the stand's
  // authority.
  std::string providerURL;
  // The stand authority's certificate, ca.der; ca.pem lies beside it.
  std::filesystem::path certificate;
  std::uint16_t identityPort = 0;
  std::uint16_t cabinetPort = 0;
  std::uint16_t collectorPort = 0;
  // The partner's site a single sign-on opens.
  std::uint16_t partnerPort = 0;
  // Shows the SDK's log blocks.
  bool verbose = false;
  // The run on the production stand, with banking applications on the phone:
  // two, or with `singleBank` only one.
  bool production = false;
  bool singleBank = false;
  // The run that shows the personal cabinet.
  bool cabinet = false;
  // Where each run writes the screens it shows.
  std::filesystem::path screens;

  // ca.pem: what the demo's own clients of the stand and the provider trust.
  std::filesystem::path certificatePem() const { return std::filesystem::path(certificate).replace_extension(".pem"); }

  // The options, or what is wrong with the arguments.
  static platform::Result<DemoOptions, std::string> parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

}  // namespace partnerdemo
