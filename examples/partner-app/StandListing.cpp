/*
 * Fetches a plain-text listing over HTTPS from a stand host mapped to a loopback port, trusting
 * only the given authority, and returns the body's non-empty lines.
 */
#include "examples/partner-app/StandListing.h"

#include <sstream>

#include "tools/scripted-user/FormHttpClient.h"

namespace partnerdemo {

platform::Result<std::vector<std::string>, std::string> fetchStandListing(const std::string& host,
                                                                          std::uint16_t loopbackPort,
                                                                          const std::filesystem::path& authorityPem,
                                                                          const std::string& path) {
  using Listing = platform::Result<std::vector<std::string>, std::string>;
  morvik::scripted::FormHttpClient client;
  client.trustOnly(authorityPem);
  client.mapToLoopback(host, loopbackPort);
  const auto response = client.get("https://" + host + ":" + std::to_string(loopbackPort) + path);
  if (response.isFailure()) {
    return Listing::failure(response.error());
  }
  // Any status but 200, redirects included, is a failure that carries only the host, path and
  // status, not the body.
  if (response.value().statusCode != 200) {
    return Listing::failure(host + path + " answered " + std::to_string(response.value().statusCode));
  }
  std::vector<std::string> lines;
  std::istringstream body(response.value().body);
  // Blank lines, including the one left by a trailing newline, are dropped, so the body "a\n\nb\n"
  // gives {"a", "b"}.
  for (std::string line; std::getline(body, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return Listing::success(std::move(lines));
}

}  // namespace partnerdemo
