#pragma once

#include <optional>
#include <string>

#include "core/api/MVKStandType.h"
#include "platform/foundation/url/URL.h"

namespace morvik {

// The server stand chosen for the process and the base addresses it gives:
// the identity server, the click-stream collector and the personal cabinet.
// One shared instance, production until the partner configures another stand.
// Main thread only; the addresses are computed from the string table on each read.
class Enviroment {
public:
  static Enviroment& shared();
  // For tests that run many cases in one process: the shared instance as at launch.
  static void resetForTesting() { shared() = Enviroment(); }

  MVKStandType standType() const { return standType_; }
  void setStandType(MVKStandType standType) { standType_ = standType; }

  // "https://" + host, no path and no trailing slash; nil only when a bundle
  // override makes a host that does not form a URL.
  std::optional<platform::URL> idBaseUrl() const;
  // As above, with ":8097" on the test stands.
  std::optional<platform::URL> analyticsBaseUrl() const;
  // The cabinet's base as text: the cabinet appends its path to it.
  std::string personalCabinetBaseUrl() const;

  // The bare host names of the stand's three servers, as the string table
  // gives them (no scheme, no port).
  struct Hosts {
    std::string identity;
    std::string personalCabinet;
    std::string analytics;
  };
  Hosts hosts() const;

private:
  MVKStandType standType_ = MVKStandType::prom;
};

}  // namespace morvik
