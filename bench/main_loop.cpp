// Throughput of the main loop: posting and running main-queue items on the
// virtual clock, in order of posting and in order of scattered deadlines.
#include <benchmark/benchmark.h>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainLoop.h"

namespace {

using platform::DispatchQueue;
using platform::DispatchTime;
using platform::MainLoop;

void BM_AsyncThenRunReady(benchmark::State& state) {
  MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
  const auto items = static_cast<int>(state.range(0));
  int ran = 0;
  for (auto _ : state) {
    for (int index = 0; index < items; ++index) {
      DispatchQueue::main()->async([&ran] { ++ran; });
    }
    MainLoop::shared().runReady();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_AsyncThenRunReady)->Arg(1000);

void BM_ScatteredDeadlinesThenAdvance(benchmark::State& state) {
  MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
  const auto items = static_cast<int>(state.range(0));
  int ran = 0;
  for (auto _ : state) {
    const DispatchTime start = DispatchTime::now();
    for (int index = 0; index < items; ++index) {
      // A fixed scatter over one second: 7919 shares no factor with 1000, so
      // every item gets a slot of its own.
      DispatchQueue::main()->asyncAfter(start + (index * 7919 % items) / static_cast<double>(items), [&ran] { ++ran; });
    }
    MainLoop::shared().advance(std::chrono::seconds(1));
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_ScatteredDeadlinesThenAdvance)->Arg(1000);

}  // namespace
