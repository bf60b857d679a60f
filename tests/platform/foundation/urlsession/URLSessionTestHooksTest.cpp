/*
 * Checks the host-to-port map of the test hooks: a mapping for one port beats one for the whole
 * host, names match in any case, other hosts stay unmapped, and clearHostMap empties the map.
 */
#include "platform/foundation/urlsession/URLSessionTestHooks.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(URLSessionTestHooksTest, APortOfItsOwnWinsOverTheHostAndCaseDoesNotMatter) {
  URLSessionTestHooks::mapHost("Collector.Stand.Test", 4001);
  URLSessionTestHooks::mapHost("collector.stand.test", 4002, 8097);

  EXPECT_EQ(URLSessionTestHooks::mappedPort("collector.stand.test", 443), 4001);
  EXPECT_EQ(URLSessionTestHooks::mappedPort("COLLECTOR.stand.test", 8097), 4002);
  EXPECT_EQ(URLSessionTestHooks::mappedPort("other.stand.test", 443), std::nullopt);

  URLSessionTestHooks::clearHostMap();
  EXPECT_EQ(URLSessionTestHooks::mappedPort("collector.stand.test", 8097), std::nullopt);
}

}  // namespace
}  // namespace platform
