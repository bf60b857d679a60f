#include "tests/support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Clock.h"

namespace morvik::testing {
namespace {

using platform::MainLoop;

void report(MainLoop::PumpResult result, const std::string& pump) {
  switch (result) {
    case MainLoop::PumpResult::done:
      return;
    case MainLoop::PumpResult::limitReached:
      ADD_FAILURE() << pump << ": the condition did not hold within the limit.\n"
                    << VirtualClock::describePendingItems();
      return;
    case MainLoop::PumpResult::runaway:
      ADD_FAILURE() << pump << ": items kept arriving at one instant ("
                    << MainLoop::maximumTurnsAtOneInstant << " turns).\n"
                    << VirtualClock::describePendingItems();
      return;
  }
}

std::string seconds(platform::TimeInterval value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", value);
  return text;
}

}  // namespace

void VirtualClock::advance(platform::TimeInterval interval) {
  report(MainLoop::shared().advance(platform::nanosecondsFromTimeInterval(interval)),
         "advance(" + seconds(interval) + ")");
}

void VirtualClock::runReady() { report(MainLoop::shared().runReady(), "runReady()"); }

bool VirtualClock::runUntil(const std::function<bool()>& done, platform::TimeInterval limit) {
  const MainLoop::PumpResult result =
      MainLoop::shared().runUntil(done, platform::nanosecondsFromTimeInterval(limit));
  report(result, "runUntil(limit " + seconds(limit) + " of virtual time)");
  return result == MainLoop::PumpResult::done;
}

bool VirtualClock::pumpUntil(const std::function<bool()>& done,
                             platform::TimeInterval realTimeout) {
  const MainLoop::PumpResult result =
      MainLoop::shared().pumpUntil(done, platform::nanosecondsFromTimeInterval(realTimeout));
  report(result, "pumpUntil(timeout " + seconds(realTimeout) + " of real time)");
  return result == MainLoop::PumpResult::done;
}

void VirtualClock::setWallTime(platform::Date date) {
  EXPECT_TRUE(platform::Clock::shared().setWallTime(date)) << "the clock is not virtual";
}

platform::Date VirtualClock::now() const { return platform::Date(); }

std::string VirtualClock::describePendingItems() {
  const std::vector<MainLoop::PendingItem> pending = MainLoop::shared().pendingItems();
  if (pending.empty()) {
    return "No items pending.";
  }
  const auto now = platform::Clock::shared().uptime();
  std::string text = "Pending items:";
  for (const MainLoop::PendingItem& item : pending) {
    const auto due = std::chrono::duration<double>(item.key.readyTime - now).count();
    text += "\n  in " + seconds(due) + ": " + item.kind + " from " + item.origin.file_name() + ":" +
            std::to_string(item.origin.line()) + " (" + item.origin.function_name() + ")";
  }
  return text;
}

}  // namespace morvik::testing
