#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>

#include "platform/PlatformExport.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Date.h"

namespace platform {

// A timer on the main run loop, firing its block after an interval, once or
// repeatedly. A non-positive interval counts as 0.1 ms, as on the platform, so
// the timer fires after the work already queued; repeats come every 0.1 ms at
// least, so they cannot hold one instant for ever. Repeats keep their rhythm
// and skip fires missed while the loop was busy.
// While scheduled the run loop holds the timer, and it holds the timer for
// the length of each call to the block, so the block may drop the last other
// reference; `invalidate` ends both. Main thread only.
class MORVIK_PLATFORM_EXPORT Timer : public std::enable_shared_from_this<Timer> {
public:
  using Block = std::function<void(Timer&)>;

  // Made and scheduled on the main run loop.
  static std::shared_ptr<Timer> scheduledTimer(TimeInterval interval, bool repeats, Block block,
                                               std::source_location origin = std::source_location::current());
  // Made but not scheduled: `RunLoop::add` schedules it for the fire date
  // set now, one interval ahead.
  static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Block block,
                                     std::source_location origin = std::source_location::current());

  // A fire date is kept on the process clock's monotonic line; `fireDate`
  // reads it as a date.
  Date fireDate() const;
  TimeInterval timeInterval() const { return interval_; }
  bool isValid() const { return valid_; }
  // Never fires again; harmless to repeat.
  void invalidate();

private:
  friend class RunLoop;

  Timer(TimeInterval interval, bool repeats, Block block, std::source_location origin);

  // Schedules the first fire at the fire date; once only.
  void schedule();
  void arm(std::chrono::nanoseconds fireTime);
  void fire();

  TimeInterval interval_;
  bool repeats_;
  Block block_;
  std::source_location origin_;
  bool valid_ = true;
  std::chrono::nanoseconds fireTime_;
  std::optional<MainLoop::ItemKey> pending_;
};

}  // namespace platform
