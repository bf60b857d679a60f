#pragma once

#include <string>

#include "platform/foundation/Data.h"

namespace morvik::testing {

// What a TLS server presents: its certificate chain (leaf first, then the
// intermediates, PEM) and the leaf's private key (PEM). A value type.
struct TlsIdentity {
  std::string certificateChainPem;
  std::string privateKeyPem;
  platform::Data leafDer;
};

}  // namespace morvik::testing
