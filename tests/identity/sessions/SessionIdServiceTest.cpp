#include "identity/sessions/SessionIdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/keychain/KeychainWrapper.h"
#include "platform/security/keychain/Keychain.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "identity/sessions/TimerUtils.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/StandardOutputCapture.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

constexpr const char* kSessionId = "0a1b2c3d-0000-4a4b-8c8d-0123456789ab";
constexpr const char* kUpdatePath = "/session/update";
constexpr const char* kTerminatePath = "/session/searchSessionId";

class SessionIdServiceTest : public testing::StandNetworkTest {
protected:
  SessionIdServiceTest() {
    // The host lists the SDK's shared group in its keychain entitlements.
    platform::Keychain::setProcessEntitlements(
        {"", {"com.partner.app", std::string(KeychainWrapper::keychainGroupEnding)}});
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.featureToggles.isSessionIdEnabledFlag = true;
    store->setRemoteConfig(config);
    server().answer(kUpdatePath, FixtureAnswer::json(200, R"({"mapSessionIDExpired":600})"));
    server().answer(kTerminatePath, FixtureAnswer::json(200, "{}"));
  }
  ~SessionIdServiceTest() override { store->setRemoteConfig(StaticStorage::defaultRemoteConfig()); }

  double now() const { return platform::Date().timeIntervalSinceReferenceDate(); }
  std::vector<std::string> paths() {
    std::vector<std::string> sent;
    for (const auto& request : server().requests()) {
      sent.push_back(request.path());
    }
    return sent;
  }
  // Runs the main loop until the server has seen `count` requests and their
  // completions ran.
  void waitForRequests(std::size_t count) {
    clock.pumpUntil([&] { return server().requests().size() >= count; });
    clock.pumpUntil([] { return platform::MainLoop::shared().pendingItems().size() <= 1; });
    clock.runReady();
  }
  void storeRecord(const SessionIdDataModel& record) {
    keychain->save(platform::JSONEncoder().encode(record).value(), "morvik_id_session_id");
  }
  std::optional<SessionIdDataModel> record() const { return keychainService->getSessionId(); }
  bool timerArmed() const { return timerUtils->timer() && timerUtils->timer()->isValid(); }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<KeychainWrapper> keychain = std::make_shared<KeychainWrapper>();
  std::shared_ptr<SharedKeychainService> keychainService = std::make_shared<SharedKeychainService>(keychain);
  std::shared_ptr<TimerUtils> timerUtils = std::make_shared<TimerUtils>();
  std::shared_ptr<SessionIdService> service = SessionIdService::make(
      keychainService,
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(), store, NetworkClient::make()),
      timerUtils, store);
};

TEST_F(SessionIdServiceTest, AStartedSessionIsStoredAndRenewedWhenItsTimerFires) {
  service->startSession(kSessionId);
  waitForRequests(1);

  const auto started = record();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->sessionID, kSessionId);
  EXPECT_NEAR(started->expirationDate, now() + 600, 2);
  ASSERT_TRUE(timerArmed());
  EXPECT_NEAR(timerUtils->timer()->fireDate().timeIntervalSinceReferenceDate(), started->expirationDate, 0.001);
  EXPECT_EQ(server().requests()[0].body, R"({"id":")" + std::string(kSessionId) + R"("})");

  clock.advance(601);
  waitForRequests(2);

  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kUpdatePath}));
  ASSERT_TRUE(record());
  EXPECT_GT(record()->expirationDate, started->expirationDate);
}

TEST_F(SessionIdServiceTest, TheForegroundRenewsAnExpiredRecordAndWaitsForALiveOne) {
  storeRecord({.sessionID = kSessionId, .expirationDate = now() + 30});
  platform::NotificationCenter::defaultCenter()->post(
      std::string(platform::UIApplication::willEnterForegroundNotification));
  EXPECT_TRUE(timerArmed());
  EXPECT_TRUE(server().requests().empty());

  timerUtils->invalidateTimer();
  storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
  platform::NotificationCenter::defaultCenter()->post(
      std::string(platform::UIApplication::willEnterForegroundNotification));
  waitForRequests(1);

  EXPECT_EQ(paths(), std::vector<std::string>{kUpdatePath});
  EXPECT_NEAR(record()->expirationDate, now() + 600, 2);
}

TEST_F(SessionIdServiceTest, LogoutTerminatesTheSessionForgetsItAndCancelsTheTimer) {
  service->startSession(kSessionId);
  waitForRequests(1);
  ASSERT_TRUE(timerArmed());

  service->logoutSession();
  waitForRequests(2);
  clock.advance(3600);

  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kTerminatePath}));
  EXPECT_EQ(record(), std::nullopt);
  EXPECT_FALSE(timerArmed());
}

TEST_F(SessionIdServiceTest, WithoutNetworkOrWithAnExhaustedLifetimeTheUpdateIsRetriedInTenMinutes) {
  for (const char* answer : {R"({"mapSessionIDExpired":0})", R"({"mapSessionIDExpired":-5})"}) {
    server().answer(kUpdatePath, FixtureAnswer::json(200, answer));
    const auto before = server().requests().size();
    service->startSession(kSessionId);
    waitForRequests(before + 1);

    ASSERT_TRUE(record()) << answer;
    EXPECT_NEAR(record()->expirationDate, now() + 600, 2) << answer;
    EXPECT_TRUE(timerArmed());
  }

  server().stop();
  storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
  service->refreshSessionIfTimeExpired();
  clock.pumpUntil([&] { return record() && record()->expirationDate > now(); });

  EXPECT_NEAR(record()->expirationDate, now() + 600, 2);
  EXPECT_TRUE(timerArmed());
}

TEST_F(SessionIdServiceTest, ARefusedOrUndecodableAnswerEndsTheSession) {
  for (const auto& answer : {FixtureAnswer::json(401, "{}"), FixtureAnswer::json(200, R"({"id":"x"})")}) {
    server().answer(kUpdatePath, answer);
    storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
    const auto before = server().requests().size();

    service->refreshSessionIfTimeExpired();
    waitForRequests(before + 1);

    EXPECT_EQ(record(), std::nullopt) << answer.body;
    EXPECT_FALSE(timerArmed());
  }
}

TEST_F(SessionIdServiceTest, OnlyAWholeIdentifierInTheDashedHexadecimalFormStartsASession) {
  struct Case {
    std::string sessionId;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"0A1B2C3D-0000-4A4B-8C8D-0123456789AB", true},
      {"0a1b2c3d00004a4b8c8d0123456789ab", false},
      {std::string(kSessionId) + "-extra", false},
      {"x" + std::string(kSessionId), false},
  };
  for (const auto& testCase : cases) {
    const auto before = server().requests().size();
    testing::StandardOutputCapture output;
    service->startSession(testCase.sessionId);
    if (testCase.starts) {
      waitForRequests(before + 1);
    }
    clock.runReady();

    EXPECT_EQ(server().requests().size(), before + (testCase.starts ? 1 : 0)) << testCase.sessionId;
    EXPECT_EQ(output.text().empty(), testCase.starts) << testCase.sessionId;
    if (!testCase.starts) {
      EXPECT_EQ(output.text(), "\n🆔🖥️📲 Сессия не запущена из-за невадидного sessionID: \"" + testCase.sessionId +
                                   "\"\n");
    }
  }
}

TEST_F(SessionIdServiceTest, WithTheToggleOffNothingIsSentButAnArmedTimerStillRenews) {
  service->startSession(kSessionId);
  waitForRequests(1);
  RemoteConfig config = StaticStorage::defaultRemoteConfig();
  store->setRemoteConfig(config);

  service->startSession(kSessionId);
  service->logoutSession();
  service->refreshSessionIfTimeExpired();
  clock.runReady();
  EXPECT_EQ(server().requests().size(), 1U);

  clock.advance(601);
  waitForRequests(2);
  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kUpdatePath}));
}

TEST_F(SessionIdServiceTest, StartingATimerInvalidatesThePreviousOne) {
  std::vector<std::string> fired;
  timerUtils->startTimer([&] { fired.emplace_back("first"); }, now() + 10);
  timerUtils->startTimer([&] { fired.emplace_back("second"); }, now() + 10);

  clock.advance(11);

  EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace morvik
