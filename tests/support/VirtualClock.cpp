/*
 * Wraps the main loop's virtual-time pumps. Each method runs the loop, and report turns a limit or
 * runaway result into a fatal failure at the caller's line that lists the pending items.
 * setWallTime and now go through the platform clock and Date. VirtualClock holds no state, so
 * every instance drives the same shared loop.
 */
#include "tests/support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Clock.h"

namespace morvik::testing {
namespace {

using platform::MainLoop;

[[noreturn]] void endTest(const std::string& message, const std::source_location& where) {
  // GTEST_FAIL_AT records the failure and then returns from its enclosing function; the lambda
  // confines that return, so the throw below still runs.
  [&] { GTEST_FAIL_AT(where.file_name(), static_cast<int>(where.line())) << message; }();
  throw ::testing::AssertionException(::testing::TestPartResult(
      ::testing::TestPartResult::kFatalFailure, where.file_name(), static_cast<int>(where.line()), message.c_str()));
}

void report(MainLoop::PumpResult result, const std::string& pump, const std::source_location& where) {
  switch (result) {
    case MainLoop::PumpResult::done:
      return;
    // endTest never returns, so neither failing case falls through into the next.
    case MainLoop::PumpResult::limitReached:
      endTest(pump + ": the condition did not hold within the limit.\n" + VirtualClock::describePendingItems(), where);
    case MainLoop::PumpResult::runaway:
      endTest(pump + ": items kept arriving at one instant (" + std::to_string(MainLoop::maximumTurnsAtOneInstant) +
                  " turns).\n" + VirtualClock::describePendingItems(),
              where);
  }
}

std::string seconds(platform::TimeInterval value) {
  char text[32];
  // %g keeps six significant digits: a frame of 1/60 prints "0.0166667 s" and the default timeout
  // "10 s".
  std::snprintf(text, sizeof text, "%g s", value);
  return text;
}

}  // namespace

void VirtualClock::advance(platform::TimeInterval interval, std::source_location where) {
  report(MainLoop::shared().advance(platform::nanosecondsFromTimeInterval(interval)),
         "advance(" + seconds(interval) + ")", where);
}

void VirtualClock::runReady(std::source_location where) { report(MainLoop::shared().runReady(), "runReady()", where); }

void VirtualClock::runUntil(const std::function<bool()>& done, platform::TimeInterval limit,
                            std::source_location where) {
  report(MainLoop::shared().runUntil(done, platform::nanosecondsFromTimeInterval(limit)),
         "runUntil(limit " + seconds(limit) + " of virtual time)", where);
}

void VirtualClock::pumpUntil(const std::function<bool()>& done, platform::TimeInterval realTimeout,
                             std::source_location where) {
  report(MainLoop::shared().pumpUntil(done, platform::nanosecondsFromTimeInterval(realTimeout)),
         "pumpUntil(timeout " + seconds(realTimeout) + " of real time)", where);
}

void VirtualClock::setWallTime(platform::Date date) {
  EXPECT_TRUE(platform::Clock::shared().setWallTime(date)) << "the clock is not virtual";
}

// Date() reads the wall time that setWallTime sets.
platform::Date VirtualClock::now() const { return platform::Date(); }

std::string VirtualClock::describePendingItems() {
  const std::vector<MainLoop::PendingItem> pending = MainLoop::shared().pendingItems();
  if (pending.empty()) {
    return "No items pending.";
  }
  const auto now = platform::Clock::shared().uptime();
  std::string text = "Pending items:";
  for (const MainLoop::PendingItem& item : pending) {
    // readyTime minus the current uptime in seconds: an item due half a second from now reads "in
    // 0.5 s", and one already due reads 0 or less.
    const auto due = std::chrono::duration<double>(item.key.readyTime - now).count();
    text += "\n  in " + seconds(due) + ": " + item.kind + " from " + item.origin.file_name() + ":" +
            std::to_string(item.origin.line()) + " (" + item.origin.function_name() + ")";
  }
  return text;
}

}  // namespace morvik::testing
