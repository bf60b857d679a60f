#pragma once

#include <functional>
#include <source_location>
#include <string>

#include "platform/foundation/Date.h"

namespace morvik::testing {

// Drives the main loop and the process clock in virtual mode (see
// MainLoopTest.h for how a test gets a fresh loop). Time moves only through
// these calls; each runs due main-queue items and timers in deadline order,
// then the end-of-turn observers. A pump that overruns (its condition never
// met, or items re-posting themselves at one instant for ever) fails the
// current test at the caller's line, with the list of pending items and
// their origins, and ends it there: it throws testing::AssertionException,
// which GoogleTest takes as a failure already reported, so nothing after a
// failed wait reads what never came. Main thread only.
class VirtualClock {
public:
  // Longest real wait of `pumpUntil` unless a test says otherwise.
  static constexpr platform::TimeInterval defaultRealTimeout = 10.0;

  // Moves time forward by `seconds`, running every item due on the way at its
  // own deadline (items scheduled meanwhile included).
  void advance(platform::TimeInterval seconds, std::source_location where = std::source_location::current());

  // Runs turns at the current time until nothing is ready (at least one turn,
  // so end-of-turn work done by the test itself is committed).
  void runReady(std::source_location where = std::source_location::current());

  // Runs turns in time order until `done()` holds; fails the test when
  // `limit` seconds of virtual time pass first.
  void runUntil(const std::function<bool()>& done, platform::TimeInterval limit,
                std::source_location where = std::source_location::current());

  // Runs ready items as worker threads post them, without moving virtual
  // time, until `done()` holds; fails the test after `realTimeout` real seconds.
  void pumpUntil(const std::function<bool()>& done, platform::TimeInterval realTimeout = defaultRealTimeout,
                 std::source_location where = std::source_location::current());

  // Sets the wall time `Date()` reads (midnight and expiry cases).
  void setWallTime(platform::Date date);

  platform::Date now() const;

  // One line per pending item: due in how long, what, and who posted it.
  static std::string describePendingItems();
};

}  // namespace morvik::testing
