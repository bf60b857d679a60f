/*
 * Runs the analytics service end to end against a fake collector on the stand network. The tests
 * check the host, Host header, API key and user id of each upload; how switching the client id and
 * stand mid-run affects uploads; how a non-Latin key is encoded; and that a failed upload is
 * retried without losing or repeating events. A virtual clock drives the client: advancing past
 * the flush delay sends a batch, and pumping waits for the collector to record it. The outage test
 * runs once with a server error and once with a dropped connection.
 */
#include "analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "tests/support/ClickStreamCollector.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/StandardOutputCapture.h"
#include "trailmetrics/Trail.h"

namespace morvik {
namespace {

using testing::ClickStreamCollector;
using testing::FixtureAnswer;

// The shared analytics service as the settings store builds it, uploading
// through the SDK's network layer to the collectors of the stand network.
class AnalyticsServiceTest : public testing::StandNetworkTest {
protected:
  static const std::string& productionKey() {
    return StringTable::text(StringTable::Plain::networkHeadersKeysAnalyticsApiKey);
  }
  static const std::string& iftKey() {
    return StringTable::text(StringTable::Plain::networkHeadersKeysAnalyticsApiKeyIft);
  }

  // A new StaticStorageService is made on each call; the key test shows that the client behind it
  // persists across such calls.
  std::shared_ptr<AnalyticsServiceProtocol> analytics() { return StaticStorageService().analyticsService(); }

  // Lets the client's flush delay pass, then waits for `count` uploads.
  std::vector<ClickStreamCollector::Upload> flushUntilUploads(std::size_t count) {
    // Advancing past flushDelay makes the client send its pending batch. The count includes
    // earlier uploads, which collector.uploads() still lists.
    clock.advance(trailmetrics::Trail::flushDelay);
    clock.pumpUntil([&] { return collector.uploads().size() >= count; });
    return collector.uploads();
  }

  ClickStreamCollector collector{server()};
};

TEST_F(AnalyticsServiceTest, TheFirstEventOnTheIftCloudStandGoesToTheIftCollectorWithTheIftKey) {
  Enviroment::shared().setStandType(MVKStandType::iftCloud);
  StaticStorageService().setClientId("partner-client");
  // If the two keys matched, the key check below could not tell the stands apart.
  ASSERT_NE(iftKey(), productionKey());

  analytics()->sendEvent(AnalyticsEvent::loginShow, {{"channel", "iOSMobile"}});
  const auto uploads = flushUntilUploads(1);

  ASSERT_EQ(uploads.size(), 1u);
  const testing::RecordedRequest& request = uploads[0].request;
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.serverName, kAnalyticsHost);
  // The IFT collector is reached on port 8097, so the Host header carries the port; production's
  // header below has none.
  EXPECT_EQ(request.header("Host"), std::string(kAnalyticsHost) + ":8097");
  EXPECT_EQ(request.target, "/metrics/inner-partners/morvik-id");
  EXPECT_EQ(uploads[0].apiKey, iftKey());
  EXPECT_EQ(uploads[0].userLoginId, "partner-client");
  ASSERT_EQ(uploads[0].events.size(), 1u);
  EXPECT_EQ(uploads[0].events[0].name, "MorvikID Login Show");
  EXPECT_EQ(uploads[0].events[0].properties, (AnalyticsParameters{{"channel", "iOSMobile"}}));
}

TEST_F(AnalyticsServiceTest, ProductionGoesToItsOwnCollectorOnTheDefaultPort) {
  Enviroment::shared().setStandType(MVKStandType::prom);
  analytics()->sendEvent(AnalyticsEvent::loginButtonClick, {});
  const auto uploads = flushUntilUploads(1);

  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].request.serverName, kProductionAnalyticsHost);
  EXPECT_EQ(uploads[0].request.header("Host"), kProductionAnalyticsHost);
  EXPECT_EQ(uploads[0].apiKey, productionKey());
  // With no client id set in this test, the upload carries no user login id.
  EXPECT_EQ(uploads[0].userLoginId, std::nullopt);
}

// The client keeps the key of the stand its first event was sent on; each
// upload goes to the collector of the stand in force when it is sent.
TEST_F(AnalyticsServiceTest, TheClientKeepsTheKeyOfTheStandOfItsFirstEvent) {
  // Sent on the stand in force at start, whose key must be the IFT key for the check below to
  // hold.
  analytics()->sendEvent(AnalyticsEvent::loginShow, {});
  flushUntilUploads(1);

  Enviroment::shared().setStandType(MVKStandType::prom);
  analytics()->sendEvent(AnalyticsEvent::loginButtonClick, {});
  const auto uploads = flushUntilUploads(2);

  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1].apiKey, iftKey());
  EXPECT_EQ(uploads[1].request.serverName, kProductionAnalyticsHost);
}

TEST_F(AnalyticsServiceTest, ANewClientIdLabelsOnlyTheEventsSentAfterIt) {
  StaticStorageService().setClientId("first-client");
  analytics()->sendEvent(AnalyticsEvent::loginShow, {});
  StaticStorageService().setClientId("second-client");
  analytics()->sendEvent(AnalyticsEvent::loginButtonClick, {});

  // One batch holds events of one profile, so the two go in two uploads.
  const auto uploads = flushUntilUploads(2);
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].userLoginId, "first-client");
  EXPECT_EQ(uploads[1].userLoginId, "second-client");
  // Clears the id so it does not carry into later tests.
  StaticStorageService().setClientId(std::nullopt);
}

TEST_F(AnalyticsServiceTest, TheCabinetCategoryKeyGoesOutWithItsCyrillicLetter) {
  const auto maker = AnalyticsParamsMakerAssembler::assemble();

  analytics()->sendEvent(AnalyticsEvent::personalCabinetProfileScreen, maker->personalCabinetParams({}));
  const auto uploads = flushUntilUploads(1);

  ASSERT_EQ(uploads.size(), 1u);
  // The key is split into two literals because a hex escape takes every following hex digit, and
  // the "a" of "ategory" is one.
  EXPECT_NE(uploads[0].request.body.find("\"event_\xD1\x81"
                                         "ategory\":\"KYV\""),
            std::string::npos)
      << uploads[0].request.body;
  // The all-Latin spelling must not appear anywhere in the body.
  EXPECT_EQ(uploads[0].request.body.find("event_category"), std::string::npos);
}

// The collector fails the first upload, then takes everything.
struct Outage {
  std::string name;
  FixtureAnswer failure;
};

void PrintTo(const Outage& value, std::ostream* stream) { *stream << value.name; }

class AnalyticsOutageTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<Outage> {};

TEST_P(AnalyticsOutageTest, EveryEventArrivesExactlyOnceAfterTheRetry) {
  // Queued before any event, so the first batch is the one that fails.
  collector.answerNextUploads({GetParam().failure});

  // Captures standard output from here on, so the framework's log line below can be awaited.
  const testing::StandardOutputCapture output;

  analytics()->sendEvent(AnalyticsEvent::showChoice, {});
  analytics()->sendEvent(AnalyticsEvent::clickChoice, {});
  flushUntilUploads(1);
  // The framework's own log line says when it has taken the failure in.
  clock.pumpUntil([&] { return output.text().find("TrailMetrics: upload failed") != std::string::npos; });
  // Sent while the failed batch awaits its retry; the test only checks that it arrives once and in
  // order.
  analytics()->sendEvent(AnalyticsEvent::cancelChoice, {});
  // Advancing by the first retry delay lets the retried upload go out.
  clock.advance(trailmetrics::Trail::firstRetryDelay);
  clock.pumpUntil([&] { return collector.uploads().size() >= 2; });
  // A later event goes alone once the retried batch is delivered and gone.
  analytics()->sendEvent(AnalyticsEvent::loginShow, {});
  const auto uploads = flushUntilUploads(3);

  ASSERT_EQ(uploads.size(), 3u);
  // The failed upload held both early events together.
  EXPECT_EQ(uploads[0].events.size(), 2u);
  std::vector<std::string> delivered;
  // Index 0 is skipped because that upload was not accepted; across the rest, each event must
  // appear once, in send order.
  for (std::size_t index = 1; index < uploads.size(); ++index) {
    for (const auto& event : uploads[index].events) {
      delivered.push_back(event.name);
    }
  }
  EXPECT_EQ(delivered, (std::vector<std::string>{"MorvikID show choice", "MorvikID click choice",
                                                 "MorvikID cancel choice", "MorvikID Login Show"}));
}

// One failure comes with an HTTP answer; in the other the connection closes with none.
INSTANTIATE_TEST_SUITE_P(Failures, AnalyticsOutageTest,
                         ::testing::Values(Outage{"ServerError", FixtureAnswer::text(500, "down")},
                                           Outage{"ConnectionClosed", FixtureAnswer::closeWithoutAnswer()}),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace morvik
