/*
 * Runs the session identifier's lifecycle. startSession ends any previous session, validates the
 * new identifier and sends its first update. handleUpdate stores the record and arms the timer
 * through keepAlive, and each timer firing sends the next update. A return to the foreground
 * reaches refreshSessionIfTimeExpired, which adopts the stored record through takeOver. Every path
 * checks or replaces current_, which is how answers and timers for an older Session are recognised
 * as late.
 */
#include "identity/sessions/SessionIdService.h"

#include <algorithm>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSRegularExpression.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/swift/Print.h"
#include "platform/uikit/UIApplication.h"

namespace morvik {
namespace {

// The delay before retrying after a lost connection or a lifetime already over; expiryTime turns
// it into a date.
constexpr double kRetryMinutes = 10;

std::string sessionKey() { return StringTable::text(StringTable::Plain::keysKeychainSessionId); }

double now() { return platform::Date().timeIntervalSinceReferenceDate(); }

bool isValidSessionId(const std::string& sessionId) {
  // The pattern is compiled once. If it fails to compile, every identifier counts as invalid. It
  // accepts the 8-4-4-4-12 hexadecimal form in either case.
  static const auto expression =
      platform::NSRegularExpression::make("^[a-f0-9]{8}-([a-f0-9]{4}-){3}[a-f0-9]{12}$", {.caseInsensitive = true});
  return expression && expression.value()->matches(sessionId);
}

}  // namespace

std::shared_ptr<SessionIdService> SessionIdService::make(
    std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
    std::shared_ptr<NetworkServiceProtocol> networkService, std::shared_ptr<TimerUtilsProtocol> timerUtils,
    std::shared_ptr<StaticStorageServiceProtocol> staticStorageService) {
  auto service = std::make_shared<SessionIdService>(std::move(keychainService), std::move(networkService),
                                                    std::move(timerUtils), std::move(staticStorageService));
  // This registration is why instances are made through make rather than the constructor: only
  // then are foreground returns heard.
  platform::NotificationCenter::defaultCenter()->addObserver(
      service, &SessionIdService::refreshSessionIfTimeExpired,
      std::string(platform::UIApplication::willEnterForegroundNotification));
  return service;
}

SessionIdService::SessionIdService(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                                   std::shared_ptr<NetworkServiceProtocol> networkService,
                                   std::shared_ptr<TimerUtilsProtocol> timerUtils,
                                   std::shared_ptr<StaticStorageServiceProtocol> staticStorageService)
    : keychainService_(std::move(keychainService)),
      networkService_(std::move(networkService)),
      timerUtils_(std::move(timerUtils)),
      staticStorageService_(std::move(staticStorageService)) {}

bool SessionIdService::isEnabled() const {
  return staticStorageService_->remoteConfig().featureToggles.isSessionIdEnabled();
}

void SessionIdService::startSession(const std::string& sessionId) {
  if (!isEnabled()) {
    return;
  }
  // The previous session ends before validation, so even an invalid identifier stops it.
  logoutSession();
  if (!isValidSessionId(sessionId)) {
    platform::print(
        "\n🆔🖥️📲 Сессия не запущена из-за невадидного sessionID: \"" +
        sessionId + "\"");
    return;
  }
  diagnostic("🆔🖥️📲 Старт сессии c sessionID: " + sessionId);
  // Replacing current_ makes any answer still in flight for the old Session take the late path in
  // handleUpdate.
  current_ = std::make_shared<Session>(Session{.sessionId = sessionId});
  // startsSession is true, so keepAlive stores a record even though logoutSession has just deleted
  // the old one.
  sendSessionUpdate(current_, true);
}

void SessionIdService::logoutSession() {
  // Not gated: a session started while the feature was on must still end
  // once the server has turned it off.
  timerUtils_->invalidateTimer();
  // Clearing current_ makes every later answer or timer for the ended Session mismatch.
  const std::shared_ptr<Session> ended = std::exchange(current_, nullptr);
  const auto record = keychainService_->getSessionId();
  if (!record) {
    // A start still in flight is ended by its answer.
    return;
  }
  keychainService_->keychain()->remove(sessionKey());
  // The server is told with the stored identifier; the answer is ignored.
  networkService_->terminateSessionId(record->sessionID, [](const auto&) {});
  // The ended Session is marked only when the server was just told about its identifier. A start
  // still in flight under another identifier stays unmarked, so endLateSession ends it once its
  // answer arrives.
  if (ended && ended->sessionId == record->sessionID) {
    ended->terminated = true;
  }
}

void SessionIdService::refreshSessionIfTimeExpired() {
  if (!isEnabled()) {
    return;
  }
  const auto record = keychainService_->getSessionId();
  if (!record) {
    return;
  }
  // Keeping the current Session when the identifier matches lets its pending answer or timer still
  // count; otherwise a new Session makes those late.
  const std::shared_ptr<Session> session = takeOver(record->sessionID);
  // Both values are seconds since the reference date.
  if (now() >= record->expirationDate) {
    sendSessionUpdate(session, false);
  } else {
    armTimer(session, record->expirationDate);
  }
}

double SessionIdService::expiryTime() {
  const auto date = platform::Calendar::current().dateByAdding(platform::Calendar::Component::minute,
                                                               static_cast<int>(kRetryMinutes), platform::Date());
  return date ? date->timeIntervalSinceReferenceDate() : 0;
}

std::shared_ptr<SessionIdService::Session> SessionIdService::takeOver(const std::string& sessionId) {
  if (!current_ || current_->sessionId != sessionId) {
    current_ = std::make_shared<Session>(Session{.sessionId = sessionId});
  }
  return current_;
}

void SessionIdService::sendSessionUpdate(const std::shared_ptr<Session>& session, bool startsSession) {
  // No timer runs while an update is in flight; the answer decides whether one is armed again.
  timerUtils_->invalidateTimer();
  networkService_->updateSessionId(
      session->sessionId,
      [weak = weak_from_this(), session, startsSession](platform::Result<SessionIdUpdate, NetworkRequestError> result) {
        if (const auto self = weak.lock()) {
          self->handleUpdate(session, startsSession, result);
        }
      });
}

void SessionIdService::handleUpdate(const std::shared_ptr<Session>& session, bool startsSession,
                                    const platform::Result<SessionIdUpdate, NetworkRequestError>& result) {
  if (session != current_) {
    endLateSession(*session);
    return;
  }
  // The server's expiry is kept, but never sooner than 30 seconds from now. For example, an expiry
  // 5 seconds ahead becomes now plus 30.
  if (result && result.value().expirationDate.timeIntervalSinceReferenceDate() > now()) {
    // A lifetime of a few microseconds would renew the session without pause.
    const double expiry =
        std::max(result.value().expirationDate.timeIntervalSinceReferenceDate(), now() + kShortestLifetime);
    keepAlive(session, expiry, startsSession);
    return;
  }
  // A lifetime that has already run out is retried like a lost connection.
  if (result || result.error().kind() == NetworkRequestError::Kind::internetConnectionError) {
    // The retry is scheduled ten minutes from now.
    keepAlive(session, expiryTime(), startsSession);
    return;
  }
  // Any other failure deletes the record. Since sendSessionUpdate already cancelled the timer,
  // renewal stops until a new start.
  keychainService_->keychain()->remove(sessionKey());
}

void SessionIdService::endLateSession(Session& session) {
  // The server is not told twice, and not told at all while the current Session uses the same
  // identifier, because that would end the live one.
  if (session.terminated || (current_ && current_->sessionId == session.sessionId)) {
    return;
  }
  session.terminated = true;
  networkService_->terminateSessionId(session.sessionId, [](const auto&) {});
}

void SessionIdService::keepAlive(const std::shared_ptr<Session>& session, double expirationDate, bool startsSession) {
  const auto stored = keychainService_->getSessionId();
  // A renewal whose record has been deleted, for example by logout or a failed update, stores and
  // arms nothing.
  if (!stored && !startsSession) {
    return;
  }
  // A renewal rewrites the stored identifier; a start writes its own.
  const SessionIdDataModel record{.sessionID = stored && !startsSession ? stored->sessionID : session->sessionId,
                                  .expirationDate = expirationDate};
  const auto encoded = platform::JSONEncoder().encode(record);
  // When encoding or saving fails, no timer is armed, so the session is not renewed until the next
  // foreground return.
  if (!encoded || !keychainService_->keychain()->save(encoded.value(), sessionKey())) {
    return;
  }
  armTimer(session, expirationDate);
}

void SessionIdService::armTimer(const std::shared_ptr<Session>& session, double fireDate) {
  timerUtils_->startTimer(
      [weak = weak_from_this(), weakSession = std::weak_ptr<Session>(session)] {
        const auto self = weak.lock();
        const auto armedSession = weakSession.lock();
        if (self && armedSession && armedSession == self->current_) {
          self->sendSessionUpdate(armedSession, false);
        }
      },
      fireDate);
}

}  // namespace morvik
