// Measuring a label 200 points wide with unlimited lines: 64 KiB of one
// word without spaces against 64 KiB of words, both in the real text
// engine. The unbroken word wraps at characters where no word fits; its
// cost should grow with its length as the spaced text's does. Prints
// "unbroken/spaced ratio X" last, X the ratio of the medians of
// interleaved repetitions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/InterleavedComparison.h"
#include "platform/uikit/text/UILabel.h"

namespace {

constexpr std::size_t kBytes = 64 * 1024;

std::shared_ptr<platform::UILabel> label(std::string text) {
  auto shown = platform::make<platform::UILabel>();
  shown->setNumberOfLines(0);
  shown->setText(std::move(text));
  return shown;
}

void measure(benchmark::State& state, const platform::UILabel& shown) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(shown.sizeThatFits({200, 0}));
  }
}

void UnbrokenWord(benchmark::State& state) { measure(state, *label(std::string(kBytes, 'x'))); }
BENCHMARK(UnbrokenWord)->Unit(benchmark::kMillisecond);

void SpacedWords(benchmark::State& state) {
  std::string text;
  while (text.size() < kBytes) {
    text += "word ";
  }
  text.resize(kBytes);
  measure(state, *label(std::move(text)));
}
BENCHMARK(SpacedWords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "UnbrokenWord", "SpacedWords", "unbroken/spaced",
                                  {.repetitions = 7, .others = "", .cpuTime = true});
}
