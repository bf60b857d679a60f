// The local stand: the identity server, the personal-cabinet document and the
// click-stream collector over HTTPS on 127.0.0.1, for the partner demo and for
// people trying the SDK on this machine. See README.md beside this file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/stand/ShutdownWait.h"
#include "tools/stand/Stand.h"
#include "tools/stand/StandAuthority.h"
#include "tools/stand/StandOptions.h"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "morvik_stand: %s\n", message.c_str());
  return 1;
}

void printOut(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvik::stand;
  auto shutdown = ShutdownWait::prepare();
  if (!shutdown) {
    return fail(shutdown.error());
  }
  const auto options = StandOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::fputs(StandOptions::usage(), stderr);
    return fail(options.error());
  }
  if (options->showHelp) {
    printOut(StandOptions::usage());
    return 0;
  }
  const auto authority = StandAuthority::openOrCreate(options->stateFolder);
  if (!authority) {
    return fail(authority.error());
  }
  if (!options->providerCertificateFolder.empty()) {
    if (const auto problem = authority->writeLoopbackServerIdentity(options->providerCertificateFolder)) {
      return fail(*problem);
    }
    return 0;
  }
  const auto stand = Stand::start(*options, authority->authority());
  if (!stand) {
    return fail(stand.error());
  }
  printOut("certificate " + authority->certificateDerFile().string() + "\n" + (*stand)->listenerLines() + "ready\n");

  const std::string reason = (*shutdown)->wait();
  (*stand)->stop();
  if (options->printCollector) {
    printOut((*stand)->collectorReceivedLines());
  }
  std::fprintf(stderr, "morvik_stand: stopped on %s\n", reason.c_str());
  return 0;
}
