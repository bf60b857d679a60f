/*
 * Maps queue operations onto three executors: the main queue posts to the main loop, a global
 * queue submits to the worker pool, and global deadlines go to the timer thread or, under the
 * virtual clock, through the main loop. A work item is wrapped in a block that calls `perform`, so
 * the queued block keeps the item alive until it runs. A synchronous call on the main queue posts
 * a block and parks the caller on a condition variable until the main thread has run it.
 */
#include "platform/dispatch/DispatchQueue.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "platform/dispatch/DispatchWorkItem.h"
#include "platform/dispatch/GlobalTimers.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/dispatch/WorkerPool.h"
#include "platform/foundation/Clock.h"
#include "platform/swift/FatalError.h"

namespace platform {
namespace {

std::function<void()> performing(std::shared_ptr<DispatchWorkItem> item) {
  return [item = std::move(item)] { item->perform(); };
}

}  // namespace

DispatchQueue::DispatchQueue(std::string label, DispatchQoS qos, bool isMain)
    : label_(std::move(label)), qos_(qos), isMain_(isMain) {}

const std::shared_ptr<DispatchQueue>& DispatchQueue::main() {
  // Allocated once and never freed, so the returned reference stays valid even while other statics
  // are destroyed at exit.
  static const auto* const queue =
      new std::shared_ptr<DispatchQueue>(new DispatchQueue("main-thread", DispatchQoS::userInteractive, true));
  return *queue;
}

const std::shared_ptr<DispatchQueue>& DispatchQueue::global(DispatchQoS qos) {
  const auto make = [](DispatchQoS each) {
    return std::shared_ptr<DispatchQueue>(new DispatchQueue("global", each, false));
  };
  // In the order of the enumeration.
  static const auto* const queues = new std::array<std::shared_ptr<DispatchQueue>, 6>{
      make(DispatchQoS::background),    make(DispatchQoS::utility),         make(DispatchQoS::standard),
      make(DispatchQoS::userInitiated), make(DispatchQoS::userInteractive), make(DispatchQoS::unspecified)};
  // The enumerator's value indexes the array: `DispatchQoS::standard`, the third enumerator, picks
  // element 2.
  return (*queues)[static_cast<std::size_t>(qos)];
}

void DispatchQueue::async(std::function<void()> block, std::source_location origin) {
  if (isMain_) {
    MainLoop::shared().post(std::move(block), "DispatchQueue.main.async", origin);
  } else {
    WorkerPool::shared().submit(std::move(block));
  }
}

void DispatchQueue::async(std::shared_ptr<DispatchWorkItem> item, std::source_location origin) {
  async(performing(std::move(item)), origin);
}

void DispatchQueue::asyncAfter(DispatchTime deadline, std::function<void()> block, std::source_location origin) {
  if (isMain_) {
    MainLoop::shared().post(std::move(block), deadline.uptime(), "DispatchQueue.main.asyncAfter", origin);
  } else if (Clock::shared().mode() == Clock::Mode::virtualTime) {
    // Only the main loop moves virtual time, so it keeps the deadline.
    MainLoop::shared().post([block = std::move(block)]() mutable { WorkerPool::shared().submit(std::move(block)); },
                            deadline.uptime(), "DispatchQueue.global.asyncAfter", origin);
  } else {
    GlobalTimers::shared().schedule(deadline.uptime(), std::move(block));
  }
}

void DispatchQueue::asyncAfter(DispatchTime deadline, std::shared_ptr<DispatchWorkItem> item,
                               std::source_location origin) {
  asyncAfter(deadline, performing(std::move(item)), origin);
}

void DispatchQueue::syncBlock(const std::function<void()>& block, std::source_location origin) {
  // On a global queue the block runs inline on the caller's thread, so `sync` returns only after
  // it has returned.
  if (!isMain_) {
    block();
    return;
  }
  MainLoop& loop = MainLoop::shared();
  if (loop.isMainThread()) {
    fatalError("DispatchQueue.main.sync called on the main thread: it would wait for itself");
  }
  // The caller's stack outlives the wait, so the main thread may use it.
  std::mutex mutex;
  std::condition_variable finished;
  // `done` is read and written only under `mutex`.
  bool done = false;
  loop.post(
      [&] {
        block();
        // Notified under the lock: the caller cannot return and destroy
        // `finished` until the lock is released.
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
      },
      "DispatchQueue.main.sync", origin);
  std::unique_lock lock(mutex);
  // The predicate covers spurious wake-ups and a notify that lands before the wait begins.
  finished.wait(lock, [&] { return done; });
}

}  // namespace platform
