#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/dispatch/DispatchQoS.h"
#include "platform/dispatch/DispatchTime.h"

namespace platform {

class DispatchWorkItem;

// A queue of blocks: `main()` is the main loop's serial FIFO queue on the main
// thread; `global(qos)` runs blocks concurrently on the worker pool.
// Posting is thread-safe from any thread, and blocks posted by one thread run
// in the order posted. Deadlines of `asyncAfter` are on the process clock:
// the main queue's are kept by the main loop; a global queue's by a timer
// thread of their own, so they fall due whether or not the main loop runs
// (under the virtual clock, which only the main loop moves, it keeps them
// too). The `origin` arguments name the poster in overrun reports of tests;
// leave them defaulted. The queues are process-wide objects never destroyed.
class MORVIK_PLATFORM_EXPORT DispatchQueue {
public:
  static const std::shared_ptr<DispatchQueue>& main();
  static const std::shared_ptr<DispatchQueue>& global(DispatchQoS qos = DispatchQoS::standard);

  const std::string& label() const { return label_; }
  DispatchQoS qos() const { return qos_; }
  bool isMain() const { return isMain_; }

  void async(std::function<void()> block, std::source_location origin = std::source_location::current());
  // The queue holds the item until it has run; a cancelled item is skipped.
  void async(std::shared_ptr<DispatchWorkItem> item, std::source_location origin = std::source_location::current());

  // Blocks with equal deadlines run in the order posted.
  void asyncAfter(DispatchTime deadline, std::function<void()> block,
                  std::source_location origin = std::source_location::current());
  void asyncAfter(DispatchTime deadline, std::shared_ptr<DispatchWorkItem> item,
                  std::source_location origin = std::source_location::current());

  // Runs `work` and returns its result once it has run. On a global queue
  // the work runs on the calling thread, so the pool cannot starve. On the
  // main queue from another thread it runs on the main thread while the
  // caller waits; from the main thread itself it could only deadlock, and is
  // a fatal stop.
  template <typename Work>
  std::invoke_result_t<Work&> sync(Work&& work, std::source_location origin = std::source_location::current()) {
    using Value = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Value>) {
      syncBlock([&work] { work(); }, origin);
    } else {
      std::optional<Value> value;
      syncBlock([&work, &value] { value.emplace(work()); }, origin);
      return std::move(*value);
    }
  }

private:
  DispatchQueue(std::string label, DispatchQoS qos, bool isMain);

  std::string label_;
  DispatchQoS qos_;
  bool isMain_;

  void syncBlock(const std::function<void()>& block, std::source_location origin);
};

}  // namespace platform
