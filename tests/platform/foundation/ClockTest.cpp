/*
 * Tests how TimeInterval seconds convert to nanoseconds, and the shared Clock in both its modes.
 * In virtual time, the MainLoopTest fixture supplies a clock that tests advance by hand. Date()
 * and DispatchTime deadlines both read that clock, so advancing it runs due main-queue blocks and
 * moves wall time by the same amount. Setting wall time shifts dates only, leaving uptime
 * deadlines where they were. The real mode follows the system clock and refuses setWallTime. Its
 * test switches MainLoop back to virtual time at the end.
 */
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainLoop.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

using std::chrono::nanoseconds;

// Values are rounded to the nearest nanosecond. 0.009 and 0.3 are not exact in binary, so
// truncating could land one nanosecond low. NaN maps to zero.
TEST(ClockConversionTest, SecondsBecomeTheNearestWholeNanoseconds) {
  const struct {
    TimeInterval seconds;
    nanoseconds expected;
  } cases[] = {
      {0.01, nanoseconds(10'000'000)},     {0.009, nanoseconds(9'000'000)}, {0.3, nanoseconds(300'000'000)},
      {-1.5, nanoseconds(-1'500'000'000)}, {std::nan(""), nanoseconds(0)},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(nanosecondsFromTimeInterval(each.seconds), each.expected) << each.seconds;
  }
}

TEST(ClockConversionTest, DistantDatesAreClampedClearOfOverflow) {
  const nanoseconds far = nanosecondsFromTimeInterval(Date::distantFuture().timeIntervalSinceNow());
  EXPECT_GT(far, nanoseconds(0));
  // The result stays far below the int64 limit, leaving headroom when it is added to other
  // nanosecond counts.
  EXPECT_LT(far, nanoseconds(std::numeric_limits<std::int64_t>::max() / 2));
  // Negative infinity clamps to the mirror image of the distant-future bound.
  EXPECT_EQ(nanosecondsFromTimeInterval(-std::numeric_limits<double>::infinity()), -far);
}

class VirtualClockTest : public morvik::testing::MainLoopTest {};

TEST_F(VirtualClockTest, WallTimeStartsAtTheRealTimeOnAWholeSecond) {
  const TimeInterval real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const TimeInterval virtualNow = Date().timeIntervalSince1970();

  // Virtual wall time starts on a whole second and within two seconds of real time.
  EXPECT_EQ(virtualNow, std::floor(virtualNow));
  EXPECT_LE(std::abs(virtualNow - real), 2.0);
}

TEST_F(VirtualClockTest, DatesAndDeadlinesReadTheSameClock) {
  const Date start;
  const DispatchTime startUptime = DispatchTime::now();
  Date seenInBlock;
  // The block is due 2.5 virtual seconds from now and runs on the main queue when the clock passes
  // that point.
  DispatchQueue::main()->asyncAfter(startUptime + 2.5, [&] { seenInBlock = Date(); });

  clock.advance(2.5);

  // Exact equality holds because virtual time moves only by the amounts given to advance().
  EXPECT_EQ(seenInBlock - start, 2.5);
  // dateAt maps an uptime to the wall date at that uptime, here 10 seconds after start.
  EXPECT_EQ(Clock::shared().dateAt((startUptime + 10).uptime()) - start, 10);
  EXPECT_EQ(start.timeIntervalSinceNow(), -2.5);
}

TEST_F(VirtualClockTest, SettingWallTimeLeavesDeadlinesAlone) {
  bool ran = false;
  DispatchQueue::main()->asyncAfter(DispatchTime::now() + 1, [&] { ran = true; });
  const Date beforeMidnight = Date::fromTimeIntervalSinceReferenceDate(757382399.5);

  // Wall time jumps while uptime stays put, so the 1-second deadline is still measured from its
  // original uptime.
  clock.setWallTime(beforeMidnight);
  EXPECT_EQ(Date(), beforeMidnight);
  clock.advance(0.5);

  EXPECT_EQ(Date(), beforeMidnight + 0.5);
  // Only 0.5 seconds of uptime have elapsed, so the 1-second deadline has not come due.
  EXPECT_FALSE(ran);
  clock.advance(0.5);
  EXPECT_TRUE(ran);
}

TEST(RealClockTest, FollowsTheSystemAndRefusesToBeSet) {
  // Switches the shared main loop to the system clock. The last line restores virtual time for
  // later tests.
  MainLoop::shared().reset(Clock::Mode::real);
  const TimeInterval system =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();

  EXPECT_LE(std::abs(Date().timeIntervalSince1970() - system), 1.0);
  EXPECT_FALSE(Clock::shared().setWallTime(Date::fromTimeIntervalSinceReferenceDate(0)));
  MainLoop::shared().reset(Clock::Mode::virtualTime);
}

}  // namespace
}  // namespace platform
