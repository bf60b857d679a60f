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
// successful update moves the expiry to the server's (at least
// `kShortestLifetime` ahead) and arms one timer for it, a network failure
// or a lifetime already run out retries ten minutes later, any other
// failure ends the session (record deleted, no timer). A return to the
// foreground renews an expired record at once and arms the timer for a live
// one. The timer is armed only while a record is stored; logging out
// cancels it, deletes the record and tells the server. The remote
// configuration's session toggle, read at each call, gates starting and
// the foreground's renewal; logging out ends a stored session whatever it
// says.
//
// Only the latest session counts: every update answer and every timer is
// checked against the session it was sent for. An answer that comes after
// its session was ended or replaced stores nothing and arms nothing, and
// ends that session on the server, once, unless the current session carries
// the same identifier (a start that was still in flight at logout is ended
// this way).
//
// One instance, made by the composition root with `make`, which registers
// it for the foreground notification (held weakly there). Network
// completions and the timer refer back to it weakly. Main thread only.
class SessionIdService final : public SessionIdServiceProtocol, public std::enable_shared_from_this<SessionIdService> {
public:
  static std::shared_ptr<SessionIdService> make(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                                                std::shared_ptr<NetworkServiceProtocol> networkService,
                                                std::shared_ptr<TimerUtilsProtocol> timerUtils,
                                                std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  SessionIdService(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                   std::shared_ptr<NetworkServiceProtocol> networkService,
                   std::shared_ptr<TimerUtilsProtocol> timerUtils,
                   std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  // The shortest time between two updates, whatever lifetime the server gives.
  static constexpr double kShortestLifetime = 30;

  void startSession(const std::string& sessionId) override;
  void logoutSession() override;
  void refreshSessionIfTimeExpired() override;

  // Now plus ten calendar minutes, in seconds since 2001-01-01 UTC; 0 when
  // the calendar cannot form the date.
  static double expiryTime();

private:
  // One session the service keeps, from its start (or the stored record it
  // takes over) to its end; shared with the answers and the timer sent for it.
  struct Session {
    std::string sessionId;
    // The server has been told that it ended.
    bool terminated = false;
  };

  // `startsSession`: the update of a new session, which stores its record;
  // otherwise only a stored record is renewed.
  void sendSessionUpdate(const std::shared_ptr<Session>& session, bool startsSession);
  void handleUpdate(const std::shared_ptr<Session>& session, bool startsSession,
                    const platform::Result<SessionIdUpdate, NetworkRequestError>& result);
  // Stores the record (or renews the stored one) and arms the timer for its
  // expiry; with no record to renew, nothing is armed.
  void keepAlive(const std::shared_ptr<Session>& session, double expirationDate, bool startsSession);
  void armTimer(const std::shared_ptr<Session>& session, double fireDate);
  // The session of the stored record: the current one when it carries that
  // identifier, else a new current one.
  std::shared_ptr<Session> takeOver(const std::string& sessionId);
  // Tells the server that a session answered after its end is over, once.
  void endLateSession(Session& session);
  bool isEnabled() const;

  std::shared_ptr<SharedKeychainServiceProtocol> keychainService_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::shared_ptr<TimerUtilsProtocol> timerUtils_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  // Nil once logged out.
  std::shared_ptr<Session> current_;
};

}  // namespace morvik
