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

// The text is set anew each time: a label keeps the sizes it measured
// until its content changes.
void measure(benchmark::State& state, const std::string& text) {
  const auto shown = platform::make<platform::UILabel>();
  shown->setNumberOfLines(0);
  for (auto _ : state) {
    shown->setText(text);
    benchmark::DoNotOptimize(shown->sizeThatFits({200, 0}));
  }
}

void UnbrokenWord(benchmark::State& state) { measure(state, std::string(kBytes, 'x')); }
BENCHMARK(UnbrokenWord)->Unit(benchmark::kMillisecond);

void SpacedWords(benchmark::State& state) {
  std::string text;
  while (text.size() < kBytes) {
    text += "word ";
  }
  text.resize(kBytes);
  measure(state, text);
}
BENCHMARK(SpacedWords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "UnbrokenWord", "SpacedWords", "unbroken/spaced",
                                  {.repetitions = 7, .others = "", .cpuTime = true});
}
