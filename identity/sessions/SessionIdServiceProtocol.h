#pragma once

#include <string>

namespace morvik {

// Keeps a server-side session alive for the session identifier the partner
// hands over, and ends it. Main thread only.
class SessionIdServiceProtocol {
public:
  virtual ~SessionIdServiceProtocol() = default;

  virtual void startSession(const std::string& sessionId) = 0;
  virtual void logoutSession() = 0;
  // Renews the stored session when its expiry has passed; otherwise waits for it.
  virtual void refreshSessionIfTimeExpired() = 0;
};

}  // namespace morvik
