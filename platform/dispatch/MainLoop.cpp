/*
 * Implements the main loop over a keyed item queue, a reactor it sleeps in and the process clock.
 * Posts enqueue under `mutex_` and ring the reactor only when it sleeps; a turn fixes a sequence
 * bound, takes ready items one at a time, then runs the end-of-turn observers. `run` and
 * `pumpUntil` wait in the reactor in real time, while `runDueUntil` drives the virtual pumps by
 * moving the clock to each next ready time.
 */
#include "platform/dispatch/MainLoop.h"

#include <pthread.h>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

std::chrono::steady_clock::time_point steadyTimeOf(std::chrono::nanoseconds uptime) {
  // Treats an uptime as a duration since the steady clock's epoch, the time line the real-mode
  // waits use.
  return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(uptime));
}

// Made when the library loads, so that the process's first thread is the main thread.
[[maybe_unused]] const bool mainLoopCreatedAtLoad = (MainLoop::shared(), true);

constexpr std::chrono::milliseconds conditionPollInterval(1);

}  // namespace

MainLoop& MainLoop::shared() {
  static MainLoop* const loop = new MainLoop();
  return *loop;
}

MainLoop::MainLoop() : clock_(Clock::shared()), mainThread_(std::this_thread::get_id()) {
  ::pthread_atfork(nullptr, nullptr, [] { MainLoop::shared().reactor_.replaceDoorbellAfterFork(); });
}

void MainLoop::reset(Clock::Mode mode) {
  MainLoopQueue dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(items_);
    // The thread calling `reset` becomes the one `isMainThread` answers true for.
    mainThread_.store(std::this_thread::get_id());
    stopRequested_ = false;
    clock_.useMode(mode);
  }
  // `dropped` goes here, outside the lock: its blocks' captures may post again.
}

bool MainLoop::isMainThread() const { return mainThread_.load() == std::this_thread::get_id(); }

MainLoop::ItemKey MainLoop::post(Block block, std::chrono::nanoseconds readyTime, const char* kind,
                                 std::source_location origin) {
  return enqueue(std::move(block), readyTime, false, kind, origin);
}

MainLoop::ItemKey MainLoop::post(Block block, const char* kind, std::source_location origin) {
  return enqueue(std::move(block), clock_.uptime(), true, kind, origin);
}

MainLoop::ItemKey MainLoop::enqueue(Block block, std::chrono::nanoseconds readyTime, bool readyNow, const char* kind,
                                    std::source_location origin) {
  ItemKey key;
  bool ring = false;
  {
    std::lock_guard lock(mutex_);
    // The sequence breaks ties between equal ready times: keys (5, 7) run before (5, 8).
    key = ItemKey{readyTime, nextSequence_++};
    items_.push(key, Item{std::move(block), kind, origin}, readyNow);
    // Rings only while the loop sleeps and nobody has rung since it went to sleep; `rung_` is
    // cleared when the wait returns, so the next sleep can be rung again.
    ring = sleeping_ && !std::exchange(rung_, true);
  }
  if (ring) {
    reactor_.ring();
  }
  return key;
}

bool MainLoop::cancel(const ItemKey& key) {
  std::optional<Item> removed;
  {
    std::lock_guard lock(mutex_);
    removed = items_.take(key);
  }
  // `removed` goes here, outside the lock: its block's captures may post again.
  return removed.has_value();
}

// The moved-from handle's id becomes 0, the value meaning no observer, so its destructor removes
// nothing.
MainLoop::Observation::Observation(Observation&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

MainLoop::Observation& MainLoop::Observation::operator=(Observation&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) {
      MainLoop::shared().removeObserver(id_);
    }
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

MainLoop::Observation::~Observation() {
  if (id_ != 0) {
    MainLoop::shared().removeObserver(id_);
  }
}

MainLoop::Observation MainLoop::addEndOfTurnObserver(Block observer) {
  auto entry = std::make_shared<EndOfTurnObserver>();
  entry->block = std::move(observer);
  std::lock_guard lock(observersMutex_);
  entry->id = nextObserverId_++;
  observers_.push_back(entry);
  return Observation(entry->id);
}

void MainLoop::removeObserver(std::uint64_t id) {
  std::shared_ptr<EndOfTurnObserver> removed;
  std::lock_guard lock(observersMutex_);
  std::erase_if(observers_, [&](const std::shared_ptr<EndOfTurnObserver>& entry) {
    if (entry->id != id) {
      return false;
    }
    // Marked for any snapshot still holding the entry, so a turn already under way skips it.
    entry->removed.store(true);
    removed = entry;
    return true;
  });
}

void MainLoop::runEndOfTurnObservers() {
  std::vector<std::shared_ptr<EndOfTurnObserver>> snapshot;
  {
    std::lock_guard lock(observersMutex_);
    // The copy is run outside the lock, so an observer may add or remove observers without
    // deadlock.
    snapshot = observers_;
  }
  for (const auto& observer : snapshot) {
    if (!observer->removed.load()) {
      observer->block();
    }
  }
}

std::optional<MainLoop::Item> MainLoop::takeReady(std::chrono::nanoseconds now, std::uint64_t sequenceBound) {
  std::lock_guard lock(mutex_);
  return items_.takeFirstReady(now, sequenceBound);
}

bool MainLoop::runTurn() {
  const std::chrono::nanoseconds now = clock_.uptime();
  // Items posted after this point, even ones ready now, get a sequence at or above the bound and
  // wait for the next turn.
  std::uint64_t sequenceBound = 0;
  {
    std::lock_guard lock(mutex_);
    sequenceBound = nextSequence_;
  }
  bool ranAny = false;
  // One item at a time, so that an item cancelled by an earlier one of the same turn never runs.
  while (std::optional<Item> item = takeReady(now, sequenceBound)) {
    item->block();
    ranAny = true;
  }
  runEndOfTurnObservers();
  return ranAny;
}

std::optional<std::chrono::nanoseconds> MainLoop::nextReadyTime() const {
  std::lock_guard lock(mutex_);
  return items_.firstReadyTime();
}

bool MainLoop::hasReadyItem() const {
  const std::optional<std::chrono::nanoseconds> next = nextReadyTime();
  return next && *next <= clock_.uptime();
}

bool MainLoop::waitForReadyItem(std::chrono::steady_clock::time_point deadline, bool wakeOnStop) {
  for (;;) {
    std::chrono::steady_clock::time_point wake = deadline;
    {
      std::lock_guard lock(mutex_);
      const std::optional<std::chrono::nanoseconds> first = items_.firstReadyTime();
      if (first && *first <= clock_.uptime()) {
        return true;
      }
      // A stop ends the wait only for `run`; `pumpUntil` passes false and waits on until its
      // deadline.
      if ((wakeOnStop && stopRequested_) || std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      // Only in real mode does a future ready time cut the sleep short; under the virtual clock
      // waiting never makes an item due.
      if (clock_.mode() == Clock::Mode::real && first) {
        wake = std::min(wake, steadyTimeOf(*first));
      }
      // Set before the lock is released, so any later post rings the reactor instead of being
      // slept through.
      sleeping_ = true;
    }
    reactor_.wait(wake);
    {
      std::lock_guard lock(mutex_);
      sleeping_ = false;
      rung_ = false;
    }
    reactorServed_ = std::chrono::steady_clock::now();
    reactor_.serve();
  }
}

void MainLoop::serveBusyReactor() {
  // Often enough for sockets and time-outs, seldom enough to cost nothing.
  constexpr std::chrono::milliseconds busyServeInterval(1);
  if (!reactor_.isActive()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - reactorServed_ < busyServeInterval) {
    return;
  }
  reactorServed_ = now;
  reactor_.wait(now);
  reactor_.serve();
}

void MainLoop::run() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (std::exchange(stopRequested_, false)) {
        return;
      }
    }
    // A day at a time: far enough to sleep through idle hours, near enough to
    // stay clear of overflow in the wait.
    if (waitForReadyItem(std::chrono::steady_clock::now() + std::chrono::hours(24), true)) {
      // A busy loop never sleeps in the reactor, so it is served here at most once a millisecond.
      serveBusyReactor();
      runTurn();
    }
  }
}

void MainLoop::stop() {
  bool ring = false;
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    ring = sleeping_ && !std::exchange(rung_, true);
  }
  if (ring) {
    reactor_.ring();
  }
}

MainLoop::PumpResult MainLoop::runDueUntil(std::chrono::nanoseconds end, const std::function<bool()>& done,
                                           bool atLeastOneTurn) {
  int turnsAtInstant = 0;
  // `runReady` passes true, so even with nothing ready one turn runs and the observers are called.
  bool mustTurn = atLeastOneTurn;
  for (;;) {
    if (done && done()) {
      return PumpResult::done;
    }
    const std::optional<std::chrono::nanoseconds> next = nextReadyTime();
    const bool due = next && *next <= end;
    if (!due && !mustTurn) {
      break;
    }
    mustTurn = false;
    // The clock only moves forward: an item already due runs at the current time without moving
    // it.
    if (due && *next > clock_.uptime()) {
      clock_.moveVirtualUptime(*next);
      turnsAtInstant = 0;
    }
    runTurn();
    // An item that re-posts itself ready now keeps the clock still; after 100,000 turns with an
    // item still ready the pump reports a runaway.
    if (++turnsAtInstant >= maximumTurnsAtOneInstant && hasReadyItem()) {
      return PumpResult::runaway;
    }
  }
  // The clock ends exactly on `end`: `advance(1s)` from 10s leaves it at 11s even if the last item
  // ran at 10.3s.
  clock_.moveVirtualUptime(end);
  if (done) {
    return done() ? PumpResult::done : PumpResult::limitReached;
  }
  return PumpResult::done;
}

MainLoop::PumpResult MainLoop::advance(std::chrono::nanoseconds interval) {
  return runDueUntil(clock_.uptime() + interval, nullptr, false);
}

MainLoop::PumpResult MainLoop::runReady() { return runDueUntil(clock_.uptime(), nullptr, true); }

MainLoop::PumpResult MainLoop::runUntil(const std::function<bool()>& done, std::chrono::nanoseconds limit) {
  return runDueUntil(clock_.uptime() + limit, done, false);
}

MainLoop::PumpResult MainLoop::pumpUntil(const std::function<bool()>& done, std::chrono::nanoseconds realTimeout) {
  const auto deadline = std::chrono::steady_clock::now() + realTimeout;
  for (;;) {
    if (done()) {
      return PumpResult::done;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return PumpResult::limitReached;
    }
    if (hasReadyItem()) {
      serveBusyReactor();
      runTurn();
    } else {
      // Workers may meet the condition without posting: look again soon.
      waitForReadyItem(std::min(deadline, std::chrono::steady_clock::now() + conditionPollInterval), false);
    }
  }
}

std::vector<MainLoop::PendingItem> MainLoop::pendingItems() const {
  std::vector<PendingItem> pending;
  std::lock_guard lock(mutex_);
  items_.forEach([&](const ItemKey& key, const Item& item) {
    pending.push_back(PendingItem{key, item.kind, item.origin});
  });
  return pending;
}

}  // namespace platform
