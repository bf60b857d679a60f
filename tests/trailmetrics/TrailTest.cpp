/*
 * Drives the Trail upload pipeline through a virtual main loop and the fake transport. Events are
 * queued with sendEventWithEventName, batched after Trail::flushDelay, uploaded, and answered by
 * hand. This lets each test check batching, retries with backoff, age and size limits, suspension,
 * background flushes and logging. The fixture rebuilds the client over a shared profile and fake
 * network, collects log lines, and measures waits in virtual seconds.
 */
#include "trailmetrics/Trail.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/url/URL.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/MainLoopTest.h"
#include "tests/trailmetrics/FakeAnalyticsNetworking.h"
#include "trailmetrics/TrailBuilder.h"

namespace trailmetrics {
namespace {

using platform::TimeInterval;
using testing::FakeAnalyticsNetworking;

// Default age limit, far beyond the hour-long clock advances used here, so only the age test sees
// events expire.
constexpr TimeInterval kSevenDays = 604800;

class TrailTest : public morvik::testing::MainLoopTest {
protected:
  // Replaces tools with a new client. The fake network and profile stay unless a test swaps them
  // first, so a rebuilt client's uploads join the same recorded list.
  void build(TrailMetricsConfig config = {}, TimeInterval maximumEventAge = kSevenDays) {
    tools = TrailBuilder::build(
        *platform::URL::fromString("https://collector.test:8097"), "key-1", profile, network, config, "default",
        [this](const std::string& line) { logLines.push_back(line); }, maximumEventAge);
  }

  void send(const std::string& name) { sendAt(name, platform::Date()); }
  void sendAt(const std::string& name, platform::Date timestamp) {
    // Every event carries the same single property, which the first test reads back from the
    // upload body.
    tools->trail()->sendEventWithEventName(name, std::nullopt, {{"screen", "login"}}, std::nullopt, timestamp);
  }

  // Runs the loop until the next upload starts; the virtual seconds it took.
  TimeInterval secondsUntilNextUpload(TimeInterval limit = 600) {
    const std::size_t before = network->uploads.size();
    const platform::Date start = clock.now();
    // The wait is taken from the virtual clock, so the result is exact, for example 5 for a first
    // retry.
    clock.runUntil([&] { return network->uploads.size() > before; }, limit);
    return clock.now() - start;
  }

  bool logged(const std::string& text) const {
    for (const std::string& line : logLines) {
      // Substring match, so a check can name just the distinctive part of a line without the
      // prefix.
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> eventIds(std::size_t upload) const {
    std::vector<std::string> ids;
    // Ids are compared to show that a retry resends the same events rather than new copies.
    for (const Event& event : network->uploads.at(upload).body.events()) ids.push_back(event.id);
    return ids;
  }

  std::shared_ptr<FakeAnalyticsNetworking> network = std::make_shared<FakeAnalyticsNetworking>();
  // Shared with every client built, so setUserLoginId changes what events queued afterwards carry.
  std::shared_ptr<TrailProfile> profile =
      std::make_shared<TrailProfile>(TrailProfile::Attributes{.userLoginId = "partner-1"});
  std::vector<std::string> logLines;
  std::shared_ptr<AnalyticsTools> tools;
};

TEST_F(TrailTest, EventsOfTheFlushDelayGoOutTogetherWithTheKeyAndContext) {
  build();
  send("MorvikID Login Show");
  clock.advance(1);
  send("MorvikID Login Button Click");

  // Timed from the first event: nothing goes out a millisecond before flushDelay ends, and the
  // upload happens exactly at it. The second event joins the first's batch rather than restarting
  // the wait.
  clock.advance(Trail::flushDelay - 1 - 0.001);
  EXPECT_TRUE(network->uploads.empty());
  clock.advance(0.001);

  ASSERT_EQ(network->uploads.size(), 1u);
  const Event::Body& body = network->uploads[0].body;
  EXPECT_EQ(network->eventNames(0), (std::vector<std::string>{"MorvikID Login Show", "MorvikID Login Button Click"}));
  EXPECT_EQ(body.apiKey(), "key-1");
  EXPECT_EQ(body.sdkContext(), "default");
  EXPECT_EQ(body.profile().userLoginId, "partner-1");
  EXPECT_EQ(body.events()[0].properties, (std::map<std::string, std::string>{{"screen", "login"}}));
}

TEST_F(TrailTest, AFailedUploadKeepsItsEventsAndTheRetryDeliversEachOnce) {
  struct Case {
    const char* what;
    void (*fail)(FakeAnalyticsNetworking&);
  };
  const Case cases[] = {
      {"HTTP 500", [](FakeAnalyticsNetworking& fake) { fake.answerStatus(500); }},
      {"HTTP 404", [](FakeAnalyticsNetworking& fake) { fake.answerStatus(404); }},
      {"refused connection", [](FakeAnalyticsNetworking& fake) { fake.failInTransport(); }},
      {"error after an answer", [](FakeAnalyticsNetworking& fake) { fake.failInTransport(200); }},
      {"no answer at all", [](FakeAnalyticsNetworking& fake) { fake.dropUnanswered(); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // A fresh fake per case, so upload indices 0 and 1 always mean this case's first attempt and
    // its retry.
    network = std::make_shared<FakeAnalyticsNetworking>();
    logLines.clear();
    build();
    send("first");
    send("second");
    // Waits out the flush delay until the first attempt, carrying both events, is sent.
    secondsUntilNextUpload();

    // Each failure consumes upload 0, so the answerStatus(200) below reaches the retry, upload 1.
    each.fail(*network);
    // Every failure kind, a dropped handler included, schedules the retry after the same
    // firstRetryDelay.
    EXPECT_EQ(secondsUntilNextUpload(), Trail::firstRetryDelay);
    network->answerStatus(200);
    // An hour after the delivery brings no further upload, which shows each event is delivered
    // exactly once.
    clock.advance(3600);

    ASSERT_EQ(network->uploads.size(), 2u);
    EXPECT_EQ(eventIds(1), eventIds(0));
    EXPECT_EQ(network->eventNames(1), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(logged("upload failed"));
  }
}

TEST_F(TrailTest, RetriesBackOffUpToTheCapAndADeliveryResetsThem) {
  build();
  send("first");
  secondsUntilNextUpload();

  std::vector<TimeInterval> delays;
  // Eight failures in a row; each returned wait is the delay before the next attempt.
  for (int attempt = 0; attempt < 8; ++attempt) {
    network->answerStatus(503);
    delays.push_back(secondsUntilNextUpload());
  }
  network->answerStatus(200);
  // Lets the delivery's completion run before the new event is queued.
  clock.runReady();
  send("second");
  delays.push_back(secondsUntilNextUpload());
  network->answerStatus(503);
  delays.push_back(secondsUntilNextUpload());

  // The delay doubles from 5 to 160, then 320 is cut to the 300 cap, which holds. After a
  // delivery, a new event waits the normal flushDelay, and its first failure starts again at 5.
  EXPECT_EQ(delays, (std::vector<TimeInterval>{5, 10, 20, 40, 80, 160, 300, 300, Trail::flushDelay, 5}));
}

TEST_F(TrailTest, EventsQueuedDuringAnUploadGoInTheNextBatchAtOnce) {
  build();
  send("first");
  // The upload of "first" is now in flight, so the next two events wait in the queue.
  secondsUntilNextUpload();
  send("second");
  send("third");

  network->answerStatus(200);
  // No flush delay is waited: the delivery starts the next batch at once, inside runReady.
  clock.runReady();

  ASSERT_EQ(network->uploads.size(), 2u);
  EXPECT_EQ(network->eventNames(1), (std::vector<std::string>{"second", "third"}));
}

TEST_F(TrailTest, TheApplicationEnteringTheBackgroundSendsAWaitingUploadAtOnce) {
  morvik::testing::ApplicationDriver application;
  build();
  send("first");
  // One second into the flush delay, so the background has a waiting upload to bring forward.
  clock.advance(1);

  application.application()->enterBackground();
  clock.runReady();
  ASSERT_EQ(network->uploads.size(), 1u);
  network->answerStatus(200);
  clock.runReady();
  application.application()->enterForeground();
  // The first schedule, due a second from now, is left behind: the next
  // event waits its own full delay.
  send("second");
  EXPECT_EQ(secondsUntilNextUpload(), Trail::flushDelay);

  // A retry waiting after a failure is brought forward too.
  network->answerStatus(500);
  // The failed upload's retry is pending; one second into its delay, entering the background sends
  // it early.
  clock.advance(1);
  application.application()->enterBackground();
  clock.runReady();
  ASSERT_EQ(network->uploads.size(), 3u);
  EXPECT_EQ(network->eventNames(2), (std::vector<std::string>{"second"}));
  // With nothing waiting, the background sends nothing.
  network->answerStatus(200);
  application.application()->enterForeground();
  // Entering the background again with an empty queue and no retry pending.
  application.application()->enterBackground();
  clock.advance(3600);
  EXPECT_EQ(network->uploads.size(), 3u);
}

TEST_F(TrailTest, ALongQueueGoesOutInBatchesOfTheMaximumSize) {
  build();
  // 120 events at the same instant. The expected sizes below mean two full batches of
  // maximumBatchSize (50) and a remainder of 20.
  for (int index = 0; index < 120; ++index) send("event " + std::to_string(index));

  std::vector<std::size_t> sizes;
  for (int batch = 0; batch < 3; ++batch) {
    secondsUntilNextUpload();
    sizes.push_back(network->uploads.back().body.events().size());
    // Each answer lets the next batch start, which the next wait picks up.
    network->answerStatus(200);
  }
  clock.advance(3600);

  EXPECT_EQ(sizes, (std::vector<std::size_t>{Trail::maximumBatchSize, Trail::maximumBatchSize, 20}));
  // No fourth upload follows the hour's advance.
  EXPECT_EQ(network->uploads.size(), 3u);
}

TEST_F(TrailTest, EventsKeepTheProfileTheyWereQueuedWith) {
  build();
  send("before login");
  // The change falls between the two events, so they need different bodies; one upload carries one
  // profile.
  profile->setUserLoginId("partner-2");
  send("after login");

  secondsUntilNextUpload();
  network->answerStatus(200);
  // The second event goes out in its own upload once the first is delivered.
  secondsUntilNextUpload();

  EXPECT_EQ(network->eventNames(0), (std::vector<std::string>{"before login"}));
  EXPECT_EQ(network->uploads[0].body.profile().userLoginId, "partner-1");
  EXPECT_EQ(network->eventNames(1), (std::vector<std::string>{"after login"}));
  EXPECT_EQ(network->uploads[1].body.profile().userLoginId, "partner-2");
}

TEST_F(TrailTest, AQueueFullWhileUploadsWaitDropsTheOldestEvents) {
  // Suspended so nothing uploads while the queue fills past its capacity.
  build({.suspendedAtStart = true});
  // capacity + 1 events, indices 0 to capacity; the last one pushes out event 0.
  for (std::size_t index = 0; index <= EventQueue::capacity; ++index) {
    send("event " + std::to_string(index));
  }
  tools->resume();

  std::set<std::string> delivered;
  // capacity / maximumBatchSize full batches: 1000 / 50 = 20, by the logged capacity and the batch
  // size.
  for (std::size_t batch = 0; batch < EventQueue::capacity / Trail::maximumBatchSize; ++batch) {
    secondsUntilNextUpload();
    for (const std::string& name : network->eventNames(batch)) delivered.insert(name);
    network->answerStatus(200);
  }
  clock.advance(3600);

  EXPECT_EQ(network->uploads.size(), EventQueue::capacity / Trail::maximumBatchSize);
  // Distinct names delivered equal the capacity: nothing lost beyond event 0, nothing duplicated.
  EXPECT_EQ(delivered.size(), EventQueue::capacity);
  EXPECT_FALSE(delivered.contains("event 0"));
  EXPECT_TRUE(delivered.contains("event 1"));
  EXPECT_TRUE(delivered.contains("event " + std::to_string(EventQueue::capacity)));
  EXPECT_TRUE(logged("the queue is full (1000 events): dropped the oldest event"));
}

TEST_F(TrailTest, EventsBeyondTheAgeLimitAreDiscarded) {
  // An age limit of 60 seconds.
  build({}, 60);
  // Already 61 seconds old when queued, so it never reaches an upload.
  sendAt("stale", platform::Date() - 61);
  send("waiting");
  secondsUntilNextUpload();
  EXPECT_EQ(network->eventNames(0), (std::vector<std::string>{"waiting"}));

  // Attempts at 2, 7, 17 and 37 s fail; by the one at 77 s the event is too old.
  for (int attempt = 0; attempt < 4; ++attempt) {
    network->answerStatus(500);
    // After the fourth failure no wait is made, because the next retry would be a fifth upload and
    // never comes.
    if (attempt < 3) secondsUntilNextUpload();
  }
  clock.advance(3600);

  EXPECT_EQ(network->uploads.size(), 4u);
  EXPECT_TRUE(logged("discarded event \"stale\": older than the age limit"));
  // The count logged when the retry drops the expired event from its batch.
  EXPECT_TRUE(logged("discarded 1 events older than the age limit"));
}

TEST_F(TrailTest, ASuspendedClientQueuesButUploadsOnlyOnceResumed) {
  build({.suspendedAtStart = true});
  send("first");
  // Nothing uploads, however long the clock runs, while suspended.
  clock.advance(3600);
  EXPECT_TRUE(network->uploads.empty());

  tools->resume();
  clock.runReady();

  ASSERT_EQ(network->uploads.size(), 1u);
  // Suspending while an upload is in flight: its answer is still taken, but the event queued
  // afterwards stays unsent.
  tools->suspend();
  network->answerStatus(200);
  send("second");
  clock.advance(3600);
  EXPECT_EQ(network->uploads.size(), 1u);
}

TEST_F(TrailTest, EventsFromOtherThreadsJoinTheQueueOnTheMainQueue) {
  build();

  // Sent off the main thread. The event reaches the queue only when runReady runs the hop to the
  // main queue, and then the usual flush delay applies.
  std::thread worker([this] { send("from a worker"); });
  worker.join();
  clock.runReady();
  clock.advance(Trail::flushDelay);

  ASSERT_EQ(network->uploads.size(), 1u);
  EXPECT_EQ(network->eventNames(0), (std::vector<std::string>{"from a worker"}));
}

TEST_F(TrailTest, AnEventTheWireCannotCarryIsRefused) {
  build();

  // A NaN timestamp is refused at send, so nothing is queued and no upload is made.
  sendAt("broken", platform::Date::fromTimeIntervalSinceReferenceDate(std::nan("")));
  clock.advance(3600);

  EXPECT_TRUE(network->uploads.empty());
  EXPECT_TRUE(logged("refused event \"broken\""));
}

TEST_F(TrailTest, NothingRunsOnceTheClientIsGone) {
  build();
  send("scheduled");
  // Dropping the client before its flush fires means the upload never happens.
  tools.reset();
  clock.advance(3600);
  EXPECT_TRUE(network->uploads.empty());

  build();
  send("in flight");
  secondsUntilNextUpload();
  // Dropped while an upload is in flight; the failure answered afterwards brings no retry.
  tools.reset();
  network->answerStatus(500);
  clock.advance(3600);
  EXPECT_EQ(network->uploads.size(), 1u);
}

TEST_F(TrailTest, DebugModeLogsEveryStepAndOtherwiseOnlyTrouble) {
  build();
  send("quiet");
  secondsUntilNextUpload();
  network->answerStatus(200);
  clock.runReady();
  // Without debug mode, a delivered upload logs nothing.
  EXPECT_TRUE(logLines.empty());

  // Same fake network, so the new client's upload lands after the earlier one in uploads.
  build({.debugMode = true});
  send("chatty");
  secondsUntilNextUpload();
  network->answerStatus(200);
  clock.runReady();
  // One line each for queueing, starting the upload and the delivery, all with the TrailMetrics:
  // prefix.
  EXPECT_EQ(logLines, (std::vector<std::string>{"TrailMetrics: queued event \"chatty\"",
                                                "TrailMetrics: uploading 1 events", "TrailMetrics: upload delivered"}));
}

}  // namespace
}  // namespace trailmetrics
