/*
 * Tests SessionIdService, which keeps a session identifier in the shared keychain, renews it
 * through /session/update before the expiry the server grants, and ends it through
 * /session/searchSessionId. Requests pass through AnswerCountingNetworkService, whose counters let
 * a test pump the main loop until answers have reached the service. It can also hold back one
 * identifier's update answers to reorder them. The fixture grants the keychain group, turns the
 * session toggle on and answers updates with a 600-second lifetime. Tests then check the stored
 * record, the armed timer and which identifiers were sent where.
 */
#include "identity/sessions/SessionIdService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/keychain/KeychainWrapper.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "identity/sessions/TimerUtils.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/security/keychain/Keychain.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/ForwardingNetworkService.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/StandardOutputCapture.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

// A well-formed dashed hexadecimal identifier; kOtherSessionId differs from it only in its first
// group.
constexpr const char* kSessionId = "0a1b2c3d-0000-4a4b-8c8d-0123456789ab";
constexpr const char* kOtherSessionId = "9f8e7d6c-0000-4a4b-8c8d-0123456789ab";
constexpr const char* kUpdatePath = "/session/update";
constexpr const char* kTerminatePath = "/session/searchSessionId";

// The SDK's network service, counting the session requests as they are sent
// and their answers once the caller's completion has run: a test waits for
// these, since the server seeing a request says nothing about when its
// answer reaches main. The answers to the updates of one identifier can be
// held back and handed over later, to put answers out of order. An answer
// may come after the test and this service have gone (a termination a test
// did not wait for): it is then only handed on.
class AnswerCountingNetworkService final : public testing::ForwardingNetworkService,
                                           public std::enable_shared_from_this<AnswerCountingNetworkService> {
public:
  using ForwardingNetworkService::ForwardingNetworkService;

  // Sent counts rise when a request goes out; answered counts rise only after the caller's
  // completion has run.
  std::size_t updatesSent = 0;
  std::size_t updatesAnswered = 0;
  std::size_t terminationsSent = 0;
  std::size_t terminationsAnswered = 0;
  // Update answers for this identifier wait in `held` until `releaseHeld`.
  std::optional<std::string> holdUpdatesOf;
  // Each entry replays one held answer into its counted completion.
  std::vector<std::function<void()>> held;

  // The list is swapped out before the answers run, so anything held meanwhile goes to a fresh
  // list instead of the one being walked.
  void releaseHeld() {
    for (auto& answer : std::exchange(held, {})) {
      answer();
    }
  }

  void updateSessionId(std::string sessionId, Completion<SessionIdUpdate> completion) override {
    ++updatesSent;
    // The counting wrapper is built first, so a held answer is counted only when it is released
    // and runs.
    auto answered = counted(std::move(completion), &AnswerCountingNetworkService::updatesAnswered);
    // An empty holdUpdatesOf never equals a string, so by default nothing is held.
    if (sessionId == holdUpdatesOf) {
      answered = [weak = weak_from_this(),
                  answered = std::move(answered)](platform::Result<SessionIdUpdate, NetworkRequestError> result) {
        // If the service is gone, the held answer is dropped rather than handed on.
        if (const auto self = weak.lock()) {
          self->held.emplace_back([answered, result = std::move(result)] { answered(result); });
        }
      };
    }
    ForwardingNetworkService::updateSessionId(std::move(sessionId), std::move(answered));
  }
  void terminateSessionId(std::string sessionId, Completion<EmptyResponse> completion) override {
    ++terminationsSent;
    ForwardingNetworkService::terminateSessionId(
        std::move(sessionId), counted(std::move(completion), &AnswerCountingNetworkService::terminationsAnswered));
  }

private:
  template <typename Success>
  Completion<Success> counted(Completion<Success> completion, std::size_t AnswerCountingNetworkService::*answered) {
    // The caller's completion runs first and the counter rises afterwards, so a wait on the
    // counter ends only after the completion's effects. The weak capture lets the completion still
    // run once this service is destroyed.
    return [weak = weak_from_this(), answered,
            completion = std::move(completion)](platform::Result<Success, NetworkRequestError> result) {
      completion(std::move(result));
      if (const auto self = weak.lock()) {
        // answered points at one counter member, for example
        // &AnswerCountingNetworkService::updatesAnswered.
        ++((*self).*answered);
      }
    };
  }
};

class SessionIdServiceTest : public testing::StandNetworkTest {
protected:
  SessionIdServiceTest() {
    // The host lists the SDK's shared group in its keychain entitlements.
    platform::Keychain::setProcessEntitlements(
        {"", {"com.partner.app", std::string(KeychainWrapper::keychainGroupEnding)}});
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.featureToggles.isSessionIdEnabledFlag = true;
    store->setRemoteConfig(config);
    // Every update answer grants 600 seconds, the figure the expiry checks compare against.
    server().answer(kUpdatePath, FixtureAnswer::json(200, R"({"mapSessionIDExpired":600})"));
    server().answer(kTerminatePath, FixtureAnswer::json(200, "{}"));
  }
  // Restores the defaults so the session toggle does not stay on for other tests.
  ~SessionIdServiceTest() override { store->setRemoteConfig(StaticStorage::defaultRemoteConfig()); }

  double now() const { return platform::Date().timeIntervalSinceReferenceDate(); }
  std::vector<std::string> paths() {
    std::vector<std::string> sent;
    for (const auto& request : server().requests()) {
      sent.push_back(request.path());
    }
    return sent;
  }
  // The identifiers the requests to `path` carried, in order.
  std::vector<std::string> sessionsSentTo(const std::string& path) {
    std::vector<std::string> sessions;
    for (const auto& request : server().requests()) {
      if (request.path() == path) {
        // Reads the id field of each JSON body sent to that path.
        sessions.push_back(nlohmann::json::parse(request.body).at("id").get<std::string>());
      }
    }
    return sessions;
  }
  // Runs the main loop until the update answers held back number `count`.
  void waitForHeldAnswers(std::size_t count) {
    clock.pumpUntil([&] { return network->held.size() >= count; });
  }
  // Runs the main loop until the service has handled `count` update answers
  // (and `terminations` terminate answers) since the test began.
  void waitForAnswers(std::size_t count, std::size_t terminations = 0) {
    clock.pumpUntil([&] { return network->updatesAnswered >= count && network->terminationsAnswered >= terminations; });
    // Then runs work the completions queued, before the test checks results.
    clock.runReady();
  }
  void storeRecord(const SessionIdDataModel& record) {
    // Writes the record under the service's keychain key directly to set up stored state without a
    // request.
    keychain->save(platform::JSONEncoder().encode(record).value(), "morvik_id_session_id");
  }
  std::optional<SessionIdDataModel> record() const { return keychainService->getSessionId(); }
  // Armed means a timer exists and is still valid.
  bool timerArmed() const { return timerUtils->timer() && timerUtils->timer()->isValid(); }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<KeychainWrapper> keychain = std::make_shared<KeychainWrapper>();
  std::shared_ptr<SharedKeychainService> keychainService = std::make_shared<SharedKeychainService>(keychain);
  std::shared_ptr<TimerUtils> timerUtils = std::make_shared<TimerUtils>();
  std::shared_ptr<AnswerCountingNetworkService> network = std::make_shared<AnswerCountingNetworkService>(
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(), store, NetworkClient::make()));
  // The service and the network service share store, so a toggle change reaches both.
  std::shared_ptr<SessionIdService> service = SessionIdService::make(keychainService, network, timerUtils, store);
};

TEST_F(SessionIdServiceTest, AStartedSessionIsStoredAndRenewedWhenItsTimerFires) {
  service->startSession(kSessionId);
  // The record and the timer are set from this first answer.
  waitForAnswers(1);

  const auto started = record();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->sessionID, kSessionId);
  // Expiry lies about now + 600, within two seconds.
  EXPECT_NEAR(started->expirationDate, now() + 600, 2);
  ASSERT_TRUE(timerArmed());
  // The timer fires at the stored expiry.
  EXPECT_NEAR(timerUtils->timer()->fireDate().timeIntervalSinceReferenceDate(), started->expirationDate, 0.001);
  EXPECT_EQ(server().requests()[0].body, R"({"id":")" + std::string(kSessionId) + R"("})");

  // 601 seconds passes the 600-second expiry, so the timer fires and a renewal is sent.
  clock.advance(601);
  waitForAnswers(2);

  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kUpdatePath}));
  ASSERT_TRUE(record());
  EXPECT_GT(record()->expirationDate, started->expirationDate);
}

TEST_F(SessionIdServiceTest, TheForegroundRenewsAnExpiredRecordAndWaitsForALiveOne) {
  // A record 30 seconds from expiry is still live: the foreground only arms a timer and sends
  // nothing.
  storeRecord({.sessionID = kSessionId, .expirationDate = now() + 30});
  platform::NotificationCenter::defaultCenter()->post(
      std::string(platform::UIApplication::willEnterForegroundNotification));
  EXPECT_TRUE(timerArmed());
  EXPECT_TRUE(server().requests().empty());

  // Invalidated so the next foreground starts from no timer; the record is now one second past
  // expiry and gets renewed.
  timerUtils->invalidateTimer();
  storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
  platform::NotificationCenter::defaultCenter()->post(
      std::string(platform::UIApplication::willEnterForegroundNotification));
  waitForAnswers(1);

  EXPECT_EQ(paths(), std::vector<std::string>{kUpdatePath});
  EXPECT_NEAR(record()->expirationDate, now() + 600, 2);
}

TEST_F(SessionIdServiceTest, LogoutTerminatesTheSessionForgetsItAndCancelsTheTimer) {
  service->startSession(kSessionId);
  waitForAnswers(1);
  ASSERT_TRUE(timerArmed());

  service->logoutSession();
  waitForAnswers(1, 1);
  // A further hour passes to show that no timer fires after logout.
  clock.advance(3600);

  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kTerminatePath}));
  EXPECT_EQ(record(), std::nullopt);
  EXPECT_FALSE(timerArmed());
}

TEST_F(SessionIdServiceTest, ALogoutWhileTheStartIsInFlightEndsThatSessionWhenItsAnswerComes) {
  service->startSession(kSessionId);
  // Logout comes before the start's answer; the termination still names kSessionId once that
  // answer arrives, and no record is left.
  service->logoutSession();
  waitForAnswers(1, 1);
  clock.advance(3600);

  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kTerminatePath}));
  EXPECT_EQ(sessionsSentTo(kTerminatePath), std::vector<std::string>{kSessionId});
  EXPECT_EQ(record(), std::nullopt);
  EXPECT_FALSE(timerArmed());
}

TEST_F(SessionIdServiceTest, AStartAnsweredAfterTheNextStartIsEndedAndTheNextOneKept) {
  // kSessionId's answer is held, so kOtherSessionId's start is answered first.
  network->holdUpdatesOf = kSessionId;
  service->startSession(kSessionId);
  service->startSession(kOtherSessionId);
  // One answer counted, the other start's, and one held.
  waitForAnswers(1);
  waitForHeldAnswers(1);

  network->releaseHeld();
  // The stale answer makes the service end kSessionId, which is the one termination, and keep
  // kOtherSessionId.
  waitForAnswers(2, 1);

  ASSERT_TRUE(record());
  EXPECT_EQ(record()->sessionID, kOtherSessionId);
  EXPECT_EQ(sessionsSentTo(kTerminatePath), std::vector<std::string>{kSessionId});
  // The renewal after 601 seconds is the third update.
  clock.advance(601);
  waitForAnswers(3, 1);
  // The two starts may reach the server in either order; the renewal is the kept one's.
  const std::vector<std::string> updated = sessionsSentTo(kUpdatePath);
  ASSERT_EQ(updated.size(), 3U);
  EXPECT_EQ(updated.back(), kOtherSessionId);
}

TEST_F(SessionIdServiceTest, ARenewalAnsweredAfterANewStartChangesNothingAndEndsNothingTwice) {
  storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
  network->holdUpdatesOf = kSessionId;
  // The expired record makes the refresh send an update for kSessionId, and that answer is held.
  service->refreshSessionIfTimeExpired();
  waitForHeldAnswers(1);
  // The new start ends kSessionId at once, which gives the one termination before the held renewal
  // is released.
  service->startSession(kOtherSessionId);
  waitForAnswers(1, 1);

  // The late renewal answer neither replaces the record nor sends a second termination.
  network->releaseHeld();
  waitForAnswers(2, 1);
  clock.advance(601);
  waitForAnswers(3, 1);

  ASSERT_TRUE(record());
  EXPECT_EQ(record()->sessionID, kOtherSessionId);
  EXPECT_EQ(sessionsSentTo(kTerminatePath), std::vector<std::string>{kSessionId});
  EXPECT_EQ(sessionsSentTo(kUpdatePath), (std::vector<std::string>{kSessionId, kOtherSessionId, kOtherSessionId}));
}

TEST_F(SessionIdServiceTest, AServerLifetimeShorterThanTheFloorIsStretchedToIt) {
  // 1e-7 and 5 seconds are both below kShortestLifetime.
  for (const char* lifetime : {"1e-7", "5"}) {
    server().answer(kUpdatePath, FixtureAnswer::json(200, std::string(R"({"mapSessionIDExpired":)") + lifetime + "}"));
    const auto before = network->updatesAnswered;
    service->startSession(kSessionId);
    waitForAnswers(before + 1);
    // One second short of the floor, so no renewal has been sent yet.
    clock.advance(SessionIdService::kShortestLifetime - 1);
    clock.runReady();

    EXPECT_EQ(network->updatesSent, before + 1) << lifetime;
    ASSERT_TRUE(record()) << lifetime;
    // Traced: expiry is the start time plus kShortestLifetime, and after advancing
    // kShortestLifetime - 1 seconds it lies about one second ahead.
    EXPECT_NEAR(record()->expirationDate, now() + 1, 0.5) << lifetime;
    EXPECT_TRUE(timerArmed()) << lifetime;
  }
}

TEST_F(SessionIdServiceTest, WithoutNetworkOrWithAnExhaustedLifetimeTheUpdateIsRetriedInTenMinutes) {
  // Zero and negative lifetimes both fall back to 600 seconds.
  for (const char* answer : {R"({"mapSessionIDExpired":0})", R"({"mapSessionIDExpired":-5})"}) {
    server().answer(kUpdatePath, FixtureAnswer::json(200, answer));
    const auto before = network->updatesAnswered;
    service->startSession(kSessionId);
    waitForAnswers(before + 1);

    ASSERT_TRUE(record()) << answer;
    EXPECT_NEAR(record()->expirationDate, now() + 600, 2) << answer;
    EXPECT_TRUE(timerArmed());
  }

  // With the server stopped the update fails, yet the retry still lands 600 seconds ahead.
  server().stop();
  storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
  service->refreshSessionIfTimeExpired();
  // The third answer overall: two from the loop above, then this failed one.
  waitForAnswers(3);

  EXPECT_NEAR(record()->expirationDate, now() + 600, 2);
  EXPECT_TRUE(timerArmed());
}

TEST_F(SessionIdServiceTest, ARefusedOrUndecodableAnswerEndsTheSession) {
  // A 401 and a 200 body without mapSessionIDExpired both delete the record and stop the timer.
  for (const auto& answer : {FixtureAnswer::json(401, "{}"), FixtureAnswer::json(200, R"({"id":"x"})")}) {
    server().answer(kUpdatePath, answer);
    storeRecord({.sessionID = kSessionId, .expirationDate = now() - 1});
    const auto before = network->updatesAnswered;

    service->refreshSessionIfTimeExpired();
    waitForAnswers(before + 1);

    EXPECT_EQ(record(), std::nullopt) << answer.body;
    EXPECT_FALSE(timerArmed());
  }
}

TEST_F(SessionIdServiceTest, OnlyAWholeIdentifierInTheDashedHexadecimalFormStartsASession) {
  struct Case {
    std::string sessionId;
    bool starts;
  };
  // Upper case is accepted; missing dashes, extra text before or after, and a trailing newline are
  // each rejected.
  const std::vector<Case> cases = {
      {"0A1B2C3D-0000-4A4B-8C8D-0123456789AB", true}, {"0a1b2c3d00004a4b8c8d0123456789ab", false},
      {std::string(kSessionId) + "-extra", false},    {"x" + std::string(kSessionId), false},
      {std::string(kSessionId) + "\n", false},
  };
  for (const auto& testCase : cases) {
    const auto updatesBefore = network->updatesSent;
    testing::StandardOutputCapture output;
    service->startSession(testCase.sessionId);
    // The first rejected identifier still ends the session the valid one started.
    waitForAnswers(network->updatesSent, network->terminationsSent);

    // A rejected identifier sends no update.
    EXPECT_EQ(network->updatesSent, updatesBefore + (testCase.starts ? 1 : 0)) << testCase.sessionId;
    // Output is empty exactly when the identifier starts a session.
    EXPECT_EQ(output.text().empty(), testCase.starts) << testCase.sessionId;
    if (!testCase.starts) {
      EXPECT_EQ(output.text(),
                "\n🆔🖥️📲 Сессия не запущена из-за невадидного sessionID: \"" +
                    testCase.sessionId + "\"\n");
    }
  }
}

TEST_F(SessionIdServiceTest, WithTheToggleOffNothingStartsButAnArmedTimerRenewsUntilLogoutEndsTheSession) {
  service->startSession(kSessionId);
  waitForAnswers(1);
  // The toggle goes off only after the first session has started.
  store->setRemoteConfig(StaticStorage::defaultRemoteConfig());

  service->startSession(kOtherSessionId);
  service->refreshSessionIfTimeExpired();
  clock.runReady();
  // Neither the second start nor the refresh sends anything, and the running session is not ended.
  EXPECT_EQ(network->updatesSent, 1U);
  EXPECT_EQ(network->terminationsSent, 0U);

  // The timer armed before the toggle change still fires and renews.
  clock.advance(601);
  waitForAnswers(2);
  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kUpdatePath}));

  service->logoutSession();
  waitForAnswers(2, 1);
  // Three more periods pass with no further request after logout.
  clock.advance(3 * 601);

  EXPECT_EQ(paths(), (std::vector<std::string>{kUpdatePath, kUpdatePath, kTerminatePath}));
  EXPECT_EQ(sessionsSentTo(kTerminatePath), std::vector<std::string>{kSessionId});
  EXPECT_EQ(record(), std::nullopt);
  EXPECT_FALSE(timerArmed());
}

// A test that ends with a termination in flight leaves its answer to a later
// test's main loop; counting it then wrote into the service that had gone
// (once a shuffled run aborted in the next test on a corrupted heap).
TEST_F(SessionIdServiceTest, AnAnswerAfterTheCountingServiceWentIsOnlyHandedOn) {
  // A separate service whose only owner is dropped before its termination answer arrives.
  auto counting = std::make_shared<AnswerCountingNetworkService>(
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(), store, NetworkClient::make()));
  auto handedOn = std::make_shared<bool>(false);
  counting->terminateSessionId(kSessionId, [handedOn](const auto&) { *handedOn = true; });
  counting.reset();

  // The completion still runs from the weak-capturing wrapper though the service is gone.
  clock.pumpUntil([&] { return *handedOn; });

  EXPECT_TRUE(*handedOn);
}

TEST_F(SessionIdServiceTest, StartingATimerInvalidatesThePreviousOne) {
  std::vector<std::string> fired;
  // Both timers are due at the same moment; only the second one runs.
  timerUtils->startTimer([&] { fired.emplace_back("first"); }, now() + 10);
  timerUtils->startTimer([&] { fired.emplace_back("second"); }, now() + 10);

  clock.advance(11);

  EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace morvik
