// Adding views one under another in a shown window, then the end-of-turn
// commit (traits delivered, layout): a chain four times as deep against a
// chain of 5,000. Each view joins the tree as a leaf, so the work should
// grow with the number of views: a ratio near 4, not the 16 of a cost that
// grows with the depth of every insertion. Prints
// "depth 20000/5000 ratio X" last, X the ratio of the medians of
// interleaved repetitions.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/InterleavedComparison.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

namespace {

using platform::CGRect;
using platform::make;
using platform::UIView;

void addChain(benchmark::State& state) {
  const auto levels = static_cast<int>(state.range(0));
  const auto window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  window->setHidden(false);
  platform::UIUpdateCycle::commit();
  for (auto _ : state) {
    const auto top = make<UIView>(CGRect{0, 0, 390, 844});
    window->addSubview(top);
    auto bottom = top;
    for (int level = 0; level < levels; ++level) {
      auto view = make<UIView>(CGRect{0, 0, 390, 844});
      bottom->addSubview(view);
      bottom = std::move(view);
    }
    platform::UIUpdateCycle::commit();
    top->removeFromSuperview();
  }
}

void AddChainOf20000(benchmark::State& state) { addChain(state); }
BENCHMARK(AddChainOf20000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void AddChainOf5000(benchmark::State& state) { addChain(state); }
BENCHMARK(AddChainOf5000)->Arg(5'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "AddChainOf20000", "AddChainOf5000", "depth 20000/5000",
                                  {.repetitions = 7, .others = "", .cpuTime = true});
}
