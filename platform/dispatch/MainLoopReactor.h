#pragma once

#include <poll.h>

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// Where the idle main loop waits: one ppoll on an eventfd (the loop's
// doorbell) and on the sockets that engines on the main thread watch, with
// timers of their own. Network time is real time whatever mode the main
// loop's clock is in, so these timers run on the steady clock, not the
// loop's clock: a transfer's time-out passes while a test's virtual clock
// stands still, as it does for a worker thread.
//
// Main thread only, except `ring`. Owned by the main loop, never destroyed.
class MORVIK_PLATFORM_EXPORT MainLoopReactor {
public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Called with the poll events that occurred (POLLIN, POLLOUT, POLLERR, ...).
  using SocketHandler = std::function<void(short events)>;
  using TimerHandler = std::function<void()>;

  // A timer's place in order; also its handle for `cancel`.
  struct TimerKey {
    TimePoint when;
    std::uint64_t sequence = 0;
    friend auto operator<=>(const TimerKey&, const TimerKey&) = default;
  };

  MainLoopReactor();
  MainLoopReactor(const MainLoopReactor&) = delete;
  MainLoopReactor& operator=(const MainLoopReactor&) = delete;

  // Watches `socket` for `events` (POLLIN, POLLOUT or both), replacing an
  // earlier watch of it.
  void watch(int socket, short events, SocketHandler handler);
  void unwatch(int socket);
  TimerKey schedule(TimePoint when, TimerHandler handler);
  // False when the timer already ran or was cancelled.
  bool cancel(const TimerKey& key);

  // Whether anything is watched or scheduled.
  bool isActive() const { return !watches_.empty() || !timers_.empty(); }
  // The earliest timer's time.
  std::optional<TimePoint> nextTimer() const;

  // Waits until `deadline`, a watched socket's readiness, the earliest timer
  // or a ring, whichever comes first (not at all for a deadline that has
  // passed), and notes which sockets are ready.
  void wait(TimePoint deadline);
  // Runs the handlers of the sockets the last wait found ready, then of the
  // timers due now. Timers scheduled meanwhile wait for the next call.
  void serve();

  // Any thread: ends the wait in progress, or the next one at once.
  void ring();

  // In a forked child: a doorbell of its own, so that parent and child never
  // answer each other's rings.
  void replaceDoorbellAfterFork();

private:
  struct Watch {
    short events;
    SocketHandler handler;
  };

  void drainDoorbell();

  int doorbell_;
  std::map<int, Watch> watches_;
  std::vector<pollfd> polled_;  // the doorbell, then the watched sockets
  bool pollSetChanged_ = true;
  std::vector<std::pair<int, short>> ready_;  // sockets and their events, from the last wait
  std::map<TimerKey, TimerHandler> timers_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace platform
