#pragma once

#include <memory>
#include <string>

#include "core/keychain/SharedKeychainServiceProtocol.h"
#include "core/network/NetworkServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "identity/sessions/SessionIdServiceProtocol.h"
#include "identity/sessions/TimerUtilsProtocol.h"

namespace morvik {

// Keeps a server-side session alive for the partner's session identifier.
// A started session is stored in the keychain as {identifier, expiry}; each
// successful update moves the expiry to the server's and arms one timer for
// it, a network failure retries ten minutes later, any other failure ends
// the session (record deleted, no timer). A return to the foreground renews
// an expired record at once and arms the timer for a live one. The timer is
// armed only while a record is stored; logging out cancels it, deletes the
// record and tells the server. Gated by the remote configuration's
// session toggle, read at each call.
//
// One instance, made by the composition root with `make`, which registers
// it for the foreground notification (held weakly there). Network
// completions and the timer refer back to it weakly. Main thread only.
class SessionIdService final : public SessionIdServiceProtocol,
                               public std::enable_shared_from_this<SessionIdService> {
public:
  static std::shared_ptr<SessionIdService> make(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                                                std::shared_ptr<NetworkServiceProtocol> networkService,
                                                std::shared_ptr<TimerUtilsProtocol> timerUtils,
                                                std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  SessionIdService(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                   std::shared_ptr<NetworkServiceProtocol> networkService,
                   std::shared_ptr<TimerUtilsProtocol> timerUtils,
                   std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  void startSession(const std::string& sessionId) override;
  void logoutSession() override;
  void refreshSessionIfTimeExpired() override;

  // Now plus ten calendar minutes, in seconds since 2001-01-01 UTC; 0 when
  // the calendar cannot form the date.
  static double expiryTime();

private:
  // `startsSession`: the update of a new session, which stores its record;
  // otherwise only a stored record is renewed.
  void sendSessionUpdate(const std::string& sessionId, bool startsSession);
  // Stores the record (or renews the stored one) and arms the timer for its
  // expiry; with no record to renew, nothing is armed.
  void keepAlive(const std::string& sessionId, double expirationDate, bool startsSession);
  void armTimer(const std::string& sessionId, double fireDate);
  bool isEnabled() const;

  std::shared_ptr<SharedKeychainServiceProtocol> keychainService_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::shared_ptr<TimerUtilsProtocol> timerUtils_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
};

}  // namespace morvik
