/*
 * Drives the main loop's idle wait: one ppoll over an eventfd doorbell and the watched sockets,
 * bounded by the caller's deadline and the earliest steady-clock timer. `watch` and `unwatch` edit
 * a map and flag the pollfd array for a rebuild on the next `wait`. `wait` records the ready
 * sockets in `ready_`, and `serve` then runs their handlers followed by the due timers. Timers are
 * keyed by time plus a counter, so timers set for the same time run in scheduling order. That
 * counter also limits which timers one `serve` runs. `ring` is the one entry used from other
 * threads.
 */
#include "platform/dispatch/MainLoopReactor.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

int makeDoorbell() {
  // Non-blocking so that draining an already-zero counter returns instead of blocking the main
  // thread.
  const int doorbell = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (doorbell < 0) {
    std::perror("MainLoopReactor: eventfd");
    std::abort();  // the main loop could never be woken
  }
  return doorbell;
}

// ppoll takes a relative timeout: 1.25 s left becomes {1, 250000000}, and a passed deadline
// becomes zero, so ppoll returns at once.
timespec timeoutUntil(MainLoopReactor::TimePoint until) {
  const auto left = until - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) {
    return {0, 0};
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
}

}  // namespace

MainLoopReactor::MainLoopReactor() : doorbell_(makeDoorbell()) {}

void MainLoopReactor::watch(int socket, short events, SocketHandler handler) {
  watches_.insert_or_assign(socket, Watch{events, std::move(handler)});
  pollSetChanged_ = true;
}

void MainLoopReactor::unwatch(int socket) {
  if (watches_.erase(socket) > 0) {
    pollSetChanged_ = true;
  }
}

MainLoopReactor::TimerKey MainLoopReactor::schedule(TimePoint when, TimerHandler handler) {
  // The counter makes every key distinct even when `when` repeats.
  const TimerKey key{when, nextSequence_++};
  timers_.emplace(key, std::move(handler));
  return key;
}

bool MainLoopReactor::cancel(const TimerKey& key) { return timers_.erase(key) > 0; }

std::optional<MainLoopReactor::TimePoint> MainLoopReactor::nextTimer() const {
  if (timers_.empty()) {
    return std::nullopt;
  }
  return timers_.begin()->first.when;
}

void MainLoopReactor::wait(TimePoint deadline) {
  const TimePoint until = timers_.empty() ? deadline : std::min(deadline, timers_.begin()->first.when);
  // The doorbell always sits at index 0, which is why the scan below starts at the second entry.
  if (pollSetChanged_) {
    polled_.clear();
    polled_.push_back(pollfd{doorbell_, POLLIN, 0});
    for (const auto& [socket, watched] : watches_) {
      polled_.push_back(pollfd{socket, watched.events, 0});
    }
    pollSetChanged_ = false;
  }
  const timespec timeout = timeoutUntil(until);
  // A timeout or an error such as EINTR returns without noting any socket.
  if (::ppoll(polled_.data(), polled_.size(), &timeout, nullptr) <= 0) {
    return;
  }
  if (polled_.front().revents != 0) {
    // Reading resets the eventfd counter to zero; without this, every later ppoll would return at
    // once.
    drainDoorbell();
  }
  for (auto entry = polled_.begin() + 1; entry != polled_.end(); ++entry) {
    if (entry->revents != 0) {
      ready_.emplace_back(entry->fd, entry->revents);
    }
  }
}

void MainLoopReactor::serve() {
  // Handlers may watch and unwatch: the ready list is taken first.
  std::vector<std::pair<int, short>> ready;
  ready.swap(ready_);
  for (const auto& [socket, events] : ready) {
    const auto found = watches_.find(socket);
    if (found == watches_.end()) {
      continue;  // unwatched by an earlier handler
    }
    const SocketHandler handler = found->second.handler;  // it may unwatch itself
    handler(events);
  }
  ready.clear();
  if (ready_.empty()) {
    ready_.swap(ready);  // keeps the room for the next wait
  }
  const TimePoint now = std::chrono::steady_clock::now();
  // Timers scheduled by the handlers below get sequences at or above this bound and are skipped.
  // Example: with the bound at 10, a handler that schedules for now gets sequence 10, which runs
  // on the next `serve`.
  const std::uint64_t sequenceBound = nextSequence_;
  for (auto due = timers_.begin(); due != timers_.end() && due->first.when <= now;) {
    if (due->first.sequence >= sequenceBound) {
      ++due;
      continue;
    }
    // The timer is removed before its handler runs, so `cancel` of its own key from inside the
    // handler returns false.
    const TimerHandler handler = std::move(due->second);
    timers_.erase(due);
    handler();
    // Restarting from the beginning avoids an iterator that a cancel may have erased; skipped
    // entries are passed over again.
    due = timers_.begin();  // the handler may have cancelled others
  }
}

void MainLoopReactor::drainDoorbell() {
  eventfd_t rings = 0;
  // Only EINTR is retried; EAGAIN on an empty counter ends the loop.
  while (::eventfd_read(doorbell_, &rings) < 0 && errno == EINTR) {
  }
}

void MainLoopReactor::ring() {
  while (::eventfd_write(doorbell_, 1) < 0 && errno == EINTR) {
  }
}

void MainLoopReactor::replaceDoorbellAfterFork() {
  ::close(doorbell_);
  doorbell_ = makeDoorbell();
  // Forces `wait` to rebuild `polled_`, whose first entry still holds the closed descriptor.
  pollSetChanged_ = true;
}

}  // namespace platform
