#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/swift/Result.h"

namespace morvik::stand {

// One HTTPS listener of the stand: the host name the SDK uses for it (a name
// in the stand's certificate) and the loopback port (0: any free port).
struct ListenerOptions {
  std::string host;
  std::uint16_t port = 0;
};

// What the stand is told on its command line. A value type.
struct StandOptions {
  ListenerOptions identity{"id.stand.test"};
  ListenerOptions cabinet{"cabinet.stand.test"};
  ListenerOptions collector{"collector.stand.test"};
  ListenerOptions partner{"partner.stand.test"};
  // The OpenID provider's authorization endpoint, named by the remote
  // configuration as the web-authorization page.
  std::string oidcURL;
  // The partner client the configuration and the cabinet document are for.
  std::string clientId = "partner-demo";
  // The cabinet fixture documents and widget payloads (documents/, payloads/).
  std::filesystem::path cabinetFixtures = MORVIK_CABINET_FIXTURES_DIR;
  // Where the stand's certificate authority is kept between runs.
  std::filesystem::path stateFolder;
  // When set, the stand serves nothing: it writes a certificate for
  // 127.0.0.1 under its authority into this folder, for the local OpenID
  // provider, and stops.
  std::filesystem::path providerCertificateFolder;
  // At exit, write what the collector received to standard output.
  bool printCollector = false;
  bool showHelp = false;

  // Reads the arguments after the program name; the failure is a message
  // for the person who typed them. The state folder defaults to
  // $XDG_DATA_HOME/morvik-stand, else ~/.local/share/morvik-stand.
  static platform::Result<StandOptions, std::string> parse(const std::vector<std::string>& arguments);

  static const char* usage();
};

}  // namespace morvik::stand
