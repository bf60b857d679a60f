#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/dispatch/MainLoopQueue.h"
#include "platform/dispatch/MainLoopReactor.h"
#include "platform/foundation/Clock.h"

namespace platform {

// The main thread's event loop: the one queue behind `DispatchQueue::main()`,
// `OperationQueue::main()`, timers and `RunLoop::main()`. Items are ordered by
// (ready time, sequence); a turn runs the items ready when it starts (items
// posted during a turn wait for the next one), then the end-of-turn observers.
// The main thread is the thread that created the loop (the process's first
// thread, since the loop is made when the library loads) or that last reset it.
//
// Real mode: `run()` sleeps until the next deadline or post. Virtual mode:
// time moves only through `advance`, `runReady` and `runUntil`; `pumpUntil`
// waits in real time for posts from worker threads. Every pump is bounded and
// reports an overrun instead of spinning for ever.
//
// The loop sleeps in its reactor, which also serves the sockets and timers of
// engines that run on the main thread (the network's). The reactor's work is
// real-time work: `run()` and `pumpUntil` serve it while they wait, in either
// mode; `advance`, `runReady` and `runUntil` never wait and leave it alone.
//
// Thread-safety: `post`, `cancel`, `pendingItems` and `isMainThread` from any
// thread; turns, pumps, observers, the reactor and `reset` on the main thread
// only. A process-wide object that is never destroyed.
class MORVIK_PLATFORM_EXPORT MainLoop {
public:
  using Block = std::function<void()>;

  // An item's place in the queue; also its handle for `cancel`.
  using ItemKey = MainLoopQueue::Key;

  // What a pending item is, for overrun reports.
  struct PendingItem {
    ItemKey key;
    std::string kind;
    std::source_location origin;
  };

  enum class PumpResult {
    done,          // the pump finished or its condition holds
    limitReached,  // the time limit passed first
    runaway,       // items kept arriving at one instant (a loop re-posting itself)
  };

  // Turns at one virtual instant before a pump gives up as a runaway.
  static constexpr int maximumTurnsAtOneInstant = 100'000;

  static MainLoop& shared();

  // Fresh start for a test: drops every pending item, makes the calling
  // thread the main thread and puts the clock in `mode`. Observers stay.
  void reset(Clock::Mode mode);

  bool isMainThread() const;

  // `kind` names the item in overrun reports: a text that lives as long as
  // the program (a literal).
  ItemKey post(Block block, std::chrono::nanoseconds readyTime, const char* kind, std::source_location origin);
  // Ready now.
  ItemKey post(Block block, const char* kind, std::source_location origin);
  // Removes an item that has not started; false when it already ran or left.
  bool cancel(const ItemKey& key);

  // Registers work to run after every turn (the interface layer's commit).
  // The observer stays while the returned handle lives; once the handle is
  // gone it is not called again, even later in the turn that dropped it.
  class Observation {
  public:
    Observation() = default;
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation();

  private:
    friend class MainLoop;
    explicit Observation(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
  };
  [[nodiscard]] Observation addEndOfTurnObserver(Block observer);

  // One turn at the current time, observers included, even with nothing ready.
  // Returns whether any item ran.
  bool runTurn();

  // Real mode: turns until `stop()`, sleeping between them.
  void run();
  void stop();

  // Virtual mode: runs every item due within `interval`, in key order, setting
  // the clock to each item's ready time first (items scheduled meanwhile
  // included), then sets the clock to the end of the interval.
  PumpResult advance(std::chrono::nanoseconds interval);
  // Virtual mode: turns at the current time until nothing is ready; at least one.
  PumpResult runReady();
  // Virtual mode: turns in time order until `done()` holds, or until the
  // clock would pass now + `limit`.
  PumpResult runUntil(const std::function<bool()>& done, std::chrono::nanoseconds limit);
  // Either mode: turns as items become ready (posted by workers, or due in
  // real mode) until `done()` holds or `realTimeout` of real time passes.
  // The condition is checked after every turn and every millisecond between.
  PumpResult pumpUntil(const std::function<bool()>& done, std::chrono::nanoseconds realTimeout);

  // Items not yet run, in queue order.
  std::vector<PendingItem> pendingItems() const;

  // Where the idle loop waits; engines on the main thread watch their sockets
  // and set their timers here. Its handlers run between turns of `run()` and
  // `pumpUntil`. Main thread only; kept across `reset`.
  MainLoopReactor& reactor() { return reactor_; }

private:
  using Item = MainLoopQueue::Item;

  MainLoop();

  // `readyNow`: posted ready at once, so that it queues behind the others.
  ItemKey enqueue(Block block, std::chrono::nanoseconds readyTime, bool readyNow, const char* kind,
                  std::source_location origin);
  std::optional<Item> takeReady(std::chrono::nanoseconds now, std::uint64_t sequenceBound);
  std::optional<std::chrono::nanoseconds> nextReadyTime() const;
  bool hasReadyItem() const;
  // Waits in the reactor for a ready item until the real deadline (or a stop,
  // when asked), serving its sockets and timers meanwhile; true when an item
  // is ready.
  bool waitForReadyItem(std::chrono::steady_clock::time_point deadline, bool wakeOnStop);
  // Lets the reactor serve what is ready without waiting, when it has gone
  // unserved for a while because items kept the loop busy.
  void serveBusyReactor();
  void runEndOfTurnObservers();
  void removeObserver(std::uint64_t id);
  // The virtual pumps: turns in time order up to `end`, each at its items' time.
  PumpResult runDueUntil(std::chrono::nanoseconds end, const std::function<bool()>& done, bool atLeastOneTurn);

  Clock& clock_;
  MainLoopReactor reactor_;
  std::chrono::steady_clock::time_point reactorServed_;
  mutable std::mutex mutex_;
  MainLoopQueue items_;
  std::uint64_t nextSequence_ = 0;
  std::atomic<std::thread::id> mainThread_;
  bool stopRequested_ = false;
  // While the loop sleeps in the reactor a post rings it, once; the main
  // thread's own posts and posts to a busy loop cost no system call.
  bool sleeping_ = false;
  bool rung_ = false;

  std::mutex observersMutex_;
  std::uint64_t nextObserverId_ = 1;
  struct EndOfTurnObserver {
    std::uint64_t id;
    Block block;
    std::atomic<bool> removed{false};
  };
  std::vector<std::shared_ptr<EndOfTurnObserver>> observers_;
};

}  // namespace platform
