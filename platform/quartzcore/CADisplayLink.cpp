#include "platform/quartzcore/CADisplayLink.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <source_location>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Clock.h"

namespace platform {

// The display's beat: one repeating timed item on the main loop while any
// link is added and not paused, frame k at start + k × interval.
class DisplayLinkDriver {
public:
  static DisplayLinkDriver& shared() {
    static auto* const driver = new DisplayLinkDriver();
    return *driver;
  }

  TimeInterval interval = 1.0 / 60;

  void add(const std::shared_ptr<CADisplayLink>& link) {
    forgetIfLoopWasReset();
    links_.push_back(link);
    refresh();
  }

  void remove(const CADisplayLink& link) {
    std::erase_if(links_, [&](const auto& each) { return each.get() == &link; });
    refresh();
  }

  // Starts the beat when a link wants frames, stops it when none does.
  void refresh() {
    forgetIfLoopWasReset();
    const bool wanted = std::any_of(links_.begin(), links_.end(), [](const auto& link) { return !link->paused_; });
    if (!wanted) {
      running_ = false;
      return;
    }
    if (!running_) {
      running_ = true;
      start_ = Clock::shared().uptime();
      frame_ = 1;
    }
    schedule();
  }

  void frame(std::chrono::nanoseconds time, TimeInterval duration) {
    const TimeInterval timestamp = std::chrono::duration<TimeInterval>(time).count();
    const auto links = links_;
    for (const auto& link : links) {
      if (link->added_ && !link->paused_) {
        link->fire(timestamp, timestamp + duration);
      }
    }
  }

private:
  std::chrono::nanoseconds frameTime(long frame) const {
    return start_ + nanosecondsFromTimeInterval(static_cast<double>(frame) * interval);
  }

  void schedule() {
    pending_ = MainLoop::shared().post([this] { beat(); }, frameTime(frame_), "CADisplayLink frame",
                                       std::source_location::current());
  }

  void beat() {
    pending_.reset();
    const std::chrono::nanoseconds time = frameTime(frame_);
    const TimeInterval duration = std::chrono::duration<TimeInterval>(frameTime(frame_ + 1) - time).count();
    // The next frame is settled before the callbacks, which may add or
    // remove links; frames missed while the loop was busy are skipped.
    const std::chrono::nanoseconds now = Clock::shared().uptime();
    do {
      ++frame_;
    } while (frameTime(frame_) <= now);
    frame(time, duration);
    if (!pending_) {
      refresh();
    }
  }

  // Takes the pending beat back (the caller schedules anew). A loop reset (a
  // new test) has dropped it unrun: the links of before belong to what was reset.
  void forgetIfLoopWasReset() {
    if (pending_ && !MainLoop::shared().cancel(*pending_)) {
      running_ = false;
      for (const auto& link : links_) {
        link->added_ = false;
      }
      links_.clear();
    }
    pending_.reset();
  }

  std::vector<std::shared_ptr<CADisplayLink>> links_;
  std::optional<MainLoop::ItemKey> pending_;
  bool running_ = false;
  std::chrono::nanoseconds start_{0};
  long frame_ = 1;
};

void CADisplayLink::add(const std::shared_ptr<RunLoop>&, RunLoop::Mode) {
  if (!added_ && action_) {
    added_ = true;
    DisplayLinkDriver::shared().add(std::static_pointer_cast<CADisplayLink>(sharedFrom(this)));
  }
}

void CADisplayLink::invalidate() {
  const auto self = sharedFrom(this);
  target_.reset();
  action_ = nullptr;
  if (std::exchange(added_, false)) {
    DisplayLinkDriver::shared().remove(*this);
  }
}

void CADisplayLink::setPaused(bool paused) {
  if (paused != paused_) {
    paused_ = paused;
    if (added_) {
      DisplayLinkDriver::shared().refresh();
    }
  }
}

void CADisplayLink::fire(TimeInterval timestamp, TimeInterval targetTimestamp) {
  timestamp_ = timestamp;
  targetTimestamp_ = targetTimestamp;
  // Held for the call: the callback may invalidate the link and drop its target.
  const auto self = sharedFrom(this);
  const auto target = target_;
  const auto action = action_;
  if (action) {
    action(*this);
  }
}

TimeInterval CADisplayLink::refreshInterval() { return DisplayLinkDriver::shared().interval; }

void CADisplayLink::setRefreshInterval(TimeInterval interval) {
  if (interval > 0) {
    DisplayLinkDriver::shared().interval = interval;
  }
}

void CADisplayLink::stepFrame(TimeInterval duration) {
  DisplayLinkDriver::shared().frame(Clock::shared().uptime(), std::max(duration, 0.0));
}

}  // namespace platform
