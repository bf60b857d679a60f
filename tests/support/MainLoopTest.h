#pragma once

#include <gtest/gtest.h>

#include "platform/oslog/OSLog.h"
#include "tests/support/VirtualClock.h"

namespace morvik::testing {

// The base of every test that touches the main queue, timers, notifications
// posted from the loop, or `Date()`:
//
//   class SessionIdServiceTest : public morvik::testing::MainLoopTest {};
//
//   TEST_F(SessionIdServiceTest, RefreshesAtExpiry) {
//     service->startSession(id);
//     clock.advance(600);   // runs whatever falls due, in deadline order
//     EXPECT_EQ(...);
//   }
//
// Each test starts with a fresh main loop: nothing pending, the test's thread
// as the main thread, and the clock virtual (wall time at the real time,
// whole second). Items still pending at the end are dropped, unrun.
// Work on worker threads must be waited for with `clock.pumpUntil` before the
// test ends. A presentation the platform refuses fails the test
// (PresentationRefusals.h).
class MainLoopTest : public ::testing::Test {
protected:
  MainLoopTest();
  ~MainLoopTest() override;

  VirtualClock clock;

private:
  platform::OSLogSink previousLogSink_;
};

}  // namespace morvik::testing
