/*
 * Checks how VORNAuthMapper::authorize opens the banking application for a request. With an
 * Unstable list of links it tries them in order until one application accepts, and it answers
 * once, on the main thread. With a Stable link it opens that one link. The fixture installs fake
 * applications in the shared UIApplication; each records its scheme and the store's state when it
 * is handed a link. Each test calls authorize, runs the queued work with settle(), and then
 * compares `tried` and the Outcome.
 */
#include "identity/vorn/VORNAuthMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "identity/authorization/AuthService.h"
#include "platform/foundation/Thread.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/SdkTest.h"
#include "tests/support/TestAuthService.h"

namespace morvik {
namespace {

// Counts the calls of a mapper's completion and keeps the last answer.
struct Outcome {
  // Counts every call, so a second answer from one authorize shows up as 2.
  int calls = 0;
  // Stays true only if every call arrived on the main thread.
  bool onMain = true;
  // Empty until the first call, so "never answered" can be told apart from false.
  std::optional<bool> opened;

  VORNAuthMapperProtocol::Completion completion() {
    // Captures `this`, so the Outcome must live until settle() has run the queued work; each test
    // keeps it on the stack for that long.
    return [this](bool applicationOpened) {
      ++calls;
      onMain = onMain && platform::Thread::isMainThread();
      opened = applicationOpened;
    };
  }
};

class VORNAuthMapperTest : public testing::SdkTest {
protected:
  VORNAuthMapperTest() { store->setRemoteConfig(StaticStorage::defaultRemoteConfig()); }
  // The shared application lives for the whole process, so installed schemes would leak into the
  // next test without this.
  ~VORNAuthMapperTest() override { platform::UIApplication::shared()->uninstallAllApplications(); }

  // An application of the scheme that records what it is handed and takes
  // it only when `accepts`.
  void install(const std::string& scheme, bool accepts) {
    // The handler captures the fixture, the scheme and the acceptance by value; it returns
    // `accepts` as the application's answer to being opened.
    platform::UIApplication::shared()->installApplication(scheme, [this, scheme, accepts](const platform::URL&) {
      tried.push_back(scheme);
      // Reads the state at the moment of opening, not at authorize, which the state test depends
      // on.
      stateAtOpening.push_back(store->state());
      return accepts;
    });
  }

  // Runs the main loop until nothing is left to do.
  void settle() { clock.advance(1); }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<testing::RecordingWebScenePresenter> presenter =
      std::make_shared<testing::RecordingWebScenePresenter>();
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  // The mapper-is-gone and authorization-gone tests expect resetting this pointer to leave the
  // mapper without authorization, so the mapper is expected not to keep the service alive.
  std::shared_ptr<AuthService> authService = testing::makeTestAuthService(store, presenter, screen);
  std::shared_ptr<VORNAuthMapper> mapper = std::make_shared<VORNAuthMapper>(authService);
  // Schemes in the order the applications were handed a link; stateAtOpening is parallel to it.
  std::vector<std::string> tried;
  std::vector<std::optional<std::string>> stateAtOpening;
};

// Three Unstable links whose schemes are first, second and third; the other fields are empty or
// absent.
const VORNAppInfo kThreeCandidates{"", "", VORNAppInfo::Unstable{{"first://a", "second://b", "third://c"}},
                                   std::nullopt};

TEST_F(VORNAuthMapperTest, ProbeTriesTheCandidatesInOrderUntilOneOpensAndAnswersOnce) {
  struct Case {
    std::set<std::string> accepting;
    std::vector<std::string> expectedTries;
    bool expectedOpened;
  };
  // Each case gives the accepting schemes, the expected order of tries and the answer. Example:
  // only "second" accepts, so first is refused, second opens and third is never tried; the answer
  // is true.
  const std::vector<Case> cases = {
      {{"second"}, {"first", "second"}, true},
      {{"third"}, {"first", "second", "third"}, true},
      {{}, {"first", "second", "third"}, false},
      {{"first", "second", "third"}, {"first"}, true},
  };
  for (const auto& testCase : cases) {
    // The fixture is shared across cases, so the record of tries is cleared and the three schemes
    // are reinstalled with this case's acceptance.
    tried.clear();
    for (const char* scheme : {"first", "second", "third"}) {
      install(scheme, testCase.accepting.contains(scheme));
    }
    // A fresh mapper per case is needed because a mapper that has already opened an application
    // skips every try on its next probe. With a shared mapper, the second case would try nothing.
    auto probing = std::make_shared<VORNAuthMapper>(authService);
    Outcome outcome;

    probing->authorize(kThreeCandidates, outcome.completion());
    // authorize must not answer synchronously; the tries run on the main loop.
    EXPECT_EQ(outcome.calls, 0) << "the completion waits for the tries";
    settle();

    EXPECT_EQ(tried, testCase.expectedTries);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMain);
    EXPECT_EQ(outcome.opened, testCase.expectedOpened);
  }
}

TEST_F(VORNAuthMapperTest, EveryTryStoresTheRequestsStateBeforeItOpens) {
  install("first", false);
  install("second", true);
  Outcome outcome;
  mapper->authorize(kThreeCandidates, outcome.completion());
  // The state is cleared after authorize but before the tries run. Both openings still see
  // "state-1", which shows that the state is stored again before each try, not only once at
  // authorize.
  store->setState(std::nullopt);
  settle();

  EXPECT_EQ(stateAtOpening, (std::vector<std::optional<std::string>>{"state-1", "state-1"}));
}

TEST_F(VORNAuthMapperTest, ACandidateThatCannotBeTriedCountsAsFailedAndTheProbeGoesOn) {
  install("second", true);
  const VORNAppInfo candidates{"", "", VORNAppInfo::Unstable{{"not a link", "missing://x", "second://b"}},
                               std::nullopt};
  Outcome outcome;
  mapper->authorize(candidates, outcome.completion());
  settle();

  EXPECT_EQ(tried, std::vector<std::string>{"second"});
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.opened, true);
}

// After a Stable open succeeds, appIsOpened is true. The next probe then answers true without
// handing a link to any application.
TEST_F(VORNAuthMapperTest, AMapperThatHasOpenedAnApplicationStopsTheNextProbeBeforeItsFirstTry) {
  install("vornidexternallogin", true);
  Outcome stable;
  mapper->authorize({"", "", VORNAppInfo::Stable{"vornidexternallogin://morvikbankid"}, std::nullopt},
                    stable.completion());
  settle();
  ASSERT_EQ(stable.opened, true);
  ASSERT_TRUE(mapper->appIsOpened());
  install("first", true);
  tried.clear();

  Outcome probe;
  mapper->authorize(kThreeCandidates, probe.completion());
  settle();

  EXPECT_TRUE(tried.empty());
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.opened, true);
}

// A refused Stable link is tried exactly once, answers false, and leaves appIsOpened false.
TEST_F(VORNAuthMapperTest, AStableApplicationAnswersWhetherItOpened) {
  install("vornidexternallogin", false);
  Outcome outcome;
  mapper->authorize({"", "", VORNAppInfo::Stable{"vornidexternallogin://morvikbankid"}, std::nullopt},
                    outcome.completion());
  settle();

  EXPECT_EQ(tried, std::vector<std::string>{"vornidexternallogin"});
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.opened, false);
  EXPECT_FALSE(mapper->appIsOpened());
}

TEST_F(VORNAuthMapperTest, WithTheAuthorizationGoneNothingOpensAndBothKindsAnswerFalse) {
  install("first", true);
  install("vornidexternallogin", true);
  // Drops the test's only owner of the authorization before either call. Both completions are
  // still expected exactly once, with false.
  authService.reset();
  Outcome probe;
  Outcome stable;

  mapper->authorize(kThreeCandidates, probe.completion());
  mapper->authorize({"", "", VORNAppInfo::Stable{"vornidexternallogin://morvikbankid"}, std::nullopt},
                    stable.completion());
  settle();

  EXPECT_TRUE(tried.empty());
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.opened, false);
  EXPECT_EQ(stable.calls, 1);
  EXPECT_EQ(stable.opened, false);
}

TEST_F(VORNAuthMapperTest, AProbeWhoseMapperIsGoneAnswersFalse) {
  install("first", true);
  Outcome outcome;
  mapper->authorize(kThreeCandidates, outcome.completion());
  // The mapper is released after authorize but before the queued tries run. Nothing is tried, and
  // the completion still fires once with false.
  mapper.reset();
  settle();

  EXPECT_TRUE(tried.empty());
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.opened, false);
}

}  // namespace
}  // namespace morvik
