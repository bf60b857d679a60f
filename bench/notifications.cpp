// Observers coming and going while notifications are posted, as a list of
// rows that each show and hide a skeleton does: each of N observers
// registers for three names, a notification of another name is posted, and
// the observer is removed. 4,000 observers against 1,000: a ratio near 4
// when a post and a removal cost what their own name holds, not the 16 of
// a scan of every registration. Prints "notifications 4000/1000 ratio X"
// last, X the ratio of the medians of interleaved repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/InterleavedComparison.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

using platform::NotificationCenter;

struct Observer {
  void heard() { ++heardCount; }
  int heardCount = 0;
};

void comeAndGo(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    NotificationCenter center;
    std::vector<std::shared_ptr<Observer>> observers;
    observers.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
      observers.push_back(std::make_shared<Observer>());
      for (const char* name : {"didBecomeActive", "didEnterBackground", "willTerminate"}) {
        center.addObserver(observers.back(), &Observer::heard, name);
      }
      center.post("skeletonWillAppear");
    }
    for (const auto& observer : observers) {
      center.post("skeletonWillDisappear");
      center.removeObserver(observer.get());
    }
    benchmark::DoNotOptimize(observers.front()->heardCount);
  }
}

void Observers4000(benchmark::State& state) { comeAndGo(state); }
BENCHMARK(Observers4000)->Arg(4'000)->Unit(benchmark::kMillisecond);

void Observers1000(benchmark::State& state) { comeAndGo(state); }
BENCHMARK(Observers1000)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "Observers4000", "Observers1000", "notifications 4000/1000",
                                  {.repetitions = 7, .others = "", .cpuTime = true});
}
