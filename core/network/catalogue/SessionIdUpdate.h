#pragma once

#include <string>

#include "platform/foundation/Date.h"

namespace morvik {

// A session kept alive: the identifier the caller sent (the answer's own is
// not used) and when the session now expires. A value type.
struct SessionIdUpdate {
  std::string sessionId;
  platform::Date expirationDate;

  friend bool operator==(const SessionIdUpdate&, const SessionIdUpdate&) = default;
};

}  // namespace morvik
