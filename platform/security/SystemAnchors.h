#pragma once

#include <memory>
#include <vector>

#include "platform/security/SecCertificate.h"

namespace platform {

// The roots the system trusts: read once from OpenSSL's default locations or
// from the folder or file a test configured (SecurityTestHooks), then kept
// until that setting changes. Thread-safe; the list handed out is immutable.
class SystemAnchors {
public:
  using List = std::vector<SecCertificateRef>;

  static std::shared_ptr<const List> current();
};

}  // namespace platform
