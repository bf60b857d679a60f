#include "identity/sessions/SessionIdService.h"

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

constexpr double kRetryMinutes = 10;

std::string sessionKey() { return StringTable::text(StringTable::Plain::keysKeychainSessionId); }

double now() { return platform::Date().timeIntervalSinceReferenceDate(); }

bool isValidSessionId(const std::string& sessionId) {
  static const auto expression = platform::NSRegularExpression::make(
      "^[a-f0-9]{8}-([a-f0-9]{4}-){3}[a-f0-9]{12}$", {.caseInsensitive = true});
  return expression && expression.value()->matches(sessionId);
}

}  // namespace

std::shared_ptr<SessionIdService> SessionIdService::make(
    std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
    std::shared_ptr<NetworkServiceProtocol> networkService, std::shared_ptr<TimerUtilsProtocol> timerUtils,
    std::shared_ptr<StaticStorageServiceProtocol> staticStorageService) {
  auto service = std::make_shared<SessionIdService>(std::move(keychainService), std::move(networkService),
                                                    std::move(timerUtils), std::move(staticStorageService));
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
  logoutSession();
  if (!isValidSessionId(sessionId)) {
    platform::print("\n🆔🖥️📲 Сессия не запущена из-за невадидного sessionID: \"" + sessionId + "\"");
    return;
  }
  diagnostic("🆔🖥️📲 Старт сессии c sessionID: " + sessionId);
  sendSessionUpdate(sessionId, true);
}

void SessionIdService::logoutSession() {
  if (!isEnabled()) {
    return;
  }
  timerUtils_->invalidateTimer();
  const auto record = keychainService_->getSessionId();
  if (!record) {
    return;
  }
  keychainService_->keychain()->remove(sessionKey());
  networkService_->terminateSessionId(record->sessionID, [](const auto&) {});
}

void SessionIdService::refreshSessionIfTimeExpired() {
  if (!isEnabled()) {
    return;
  }
  const auto record = keychainService_->getSessionId();
  if (!record) {
    return;
  }
  if (now() >= record->expirationDate) {
    sendSessionUpdate(record->sessionID, false);
  } else {
    armTimer(record->sessionID, record->expirationDate);
  }
}

double SessionIdService::expiryTime() {
  const auto date = platform::Calendar::current().dateByAdding(platform::Calendar::Component::minute,
                                                              static_cast<int>(kRetryMinutes), platform::Date());
  return date ? date->timeIntervalSinceReferenceDate() : 0;
}

void SessionIdService::sendSessionUpdate(const std::string& sessionId, bool startsSession) {
  timerUtils_->invalidateTimer();
  networkService_->updateSessionId(
      sessionId, [weak = weak_from_this(), sessionId,
                  startsSession](platform::Result<SessionIdUpdate, NetworkRequestError> result) {
        const auto self = weak.lock();
        if (!self) {
          return;
        }
        if (result && result.value().expirationDate.timeIntervalSinceReferenceDate() > now()) {
          self->keepAlive(sessionId, result.value().expirationDate.timeIntervalSinceReferenceDate(), startsSession);
          return;
        }
        // A lifetime that has already run out is retried like a lost connection.
        if (result || result.error().kind() == NetworkRequestError::Kind::internetConnectionError) {
          self->keepAlive(sessionId, expiryTime(), startsSession);
          return;
        }
        self->keychainService_->keychain()->remove(sessionKey());
      });
}

void SessionIdService::keepAlive(const std::string& sessionId, double expirationDate, bool startsSession) {
  const auto stored = keychainService_->getSessionId();
  if (!stored && !startsSession) {
    return;
  }
  const SessionIdDataModel record{.sessionID = stored && !startsSession ? stored->sessionID : sessionId,
                                  .expirationDate = expirationDate};
  const auto encoded = platform::JSONEncoder().encode(record);
  if (!encoded || !keychainService_->keychain()->save(encoded.value(), sessionKey())) {
    return;
  }
  armTimer(sessionId, expirationDate);
}

void SessionIdService::armTimer(const std::string& sessionId, double fireDate) {
  timerUtils_->startTimer(
      [weak = weak_from_this(), sessionId] {
        if (const auto self = weak.lock()) {
          self->sendSessionUpdate(sessionId, false);
        }
      },
      fireDate);
}

}  // namespace morvik
