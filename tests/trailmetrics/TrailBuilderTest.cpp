/*
 * Checks that TrailBuilder::build gives the client its URL and API key, and reports the URL to the
 * transport. It also checks that build logs one line for each requested feature the platform
 * cannot provide. The fixture runs a virtual clock from MainLoopTest and collects log lines
 * through the builder's logging callback.
 */
#include "trailmetrics/TrailBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/url/URL.h"
#include "tests/support/MainLoopTest.h"
#include "tests/trailmetrics/FakeAnalyticsNetworking.h"

namespace trailmetrics {
namespace {

using testing::FakeAnalyticsNetworking;

class TrailBuilderTest : public morvik::testing::MainLoopTest {
protected:
  std::shared_ptr<AnalyticsTools> build(const TrailMetricsConfig& config) {
    return TrailBuilder::build(
        url, "key-ift", std::make_shared<TrailProfile>(), network, config, "default",
        [this](const std::string& line) { logLines.push_back(line); }, 604800);
  }

  platform::URL url = *platform::URL::fromString("https://metrics-ift.test:8097");
  std::shared_ptr<FakeAnalyticsNetworking> network = std::make_shared<FakeAnalyticsNetworking>();
  std::vector<std::string> logLines;
};

TEST_F(TrailBuilderTest, TheClientKeepsItsUrlAndKeyAndTellsTheTransportTheUrlOnce) {
  // The event must reach the transport for its body's API key to be checked; an hour of virtual
  // time lets the scheduled upload go out.
  const auto tools = build({});
  tools->trail()->sendEventWithEventName("MorvikID Login Show", std::nullopt, {}, std::nullopt, platform::Date());
  clock.advance(3600);

  EXPECT_EQ(tools->url(), url);
  EXPECT_EQ(tools->apiKey(), "key-ift");
  // Exactly one entry: the URL reaches the transport once, not once per upload.
  EXPECT_EQ(network->urls, (std::vector<platform::URL>{url}));
  ASSERT_EQ(network->uploads.size(), 1u);
  EXPECT_EQ(network->uploads[0].body.apiKey(), "key-ift");
  // Debug mode is off and nothing failed, so nothing is logged.
  EXPECT_TRUE(logLines.empty());
}

TEST_F(TrailBuilderTest, FeaturesThisPlatformLacksAreLoggedWhenAskedFor) {
  // Both unsupported features are requested. The result is discarded because only the log lines
  // are checked, and they are already written when build returns, before any loop runs.
  build({.locationDetection = true, .idfaAccessRequest = true});

  EXPECT_EQ(logLines,
            (std::vector<std::string>{"TrailMetrics: location detection is not available on this platform; events "
                                      "carry only the locations passed with them",
                                      "TrailMetrics: this platform has no advertising identifier"}));
}

}  // namespace
}  // namespace trailmetrics
