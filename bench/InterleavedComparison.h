#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A benchmark program's main for comparing one arm with its yardstick: runs
// the two in turn, `repetitions` times (ABBA order, so neither always runs
// right after the other), prints what Google Benchmark prints for each run,
// then each arm's median with its range, the range of the per-repetition
// ratios, and last "<label> ratio X": the measured arm's median over the
// yardstick's. Single runs scatter by ±15% on a shared machine; medians of
// interleaved runs do not drift with the machine's load. Given
// --benchmark_repetitions=N, each turn runs an arm N times and every run
// counts.
//
//   int main(int argc, char** argv) {
//     return runInterleavedComparison(argc, argv, "NetworkServiceNativePageGet", "RawCurlReusedHandleGet",
//                                     "NetworkService/RawCurl");
//   }
struct InterleavedComparisonOptions {
  int repetitions = 7;
  // A filter of the program's other benchmarks, which run once before.
  std::string others;
  // Compare CPU times, for arms that never wait: a busy machine takes the
  // processor away from either at random, which real time counts.
  bool cpuTime = false;
};

namespace interleaved {

// The console output, with the context printed once, and every run's real
// (or CPU) time per iteration in seconds, by benchmark function.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  explicit RecordingReporter(bool cpuTime) : cpuTime_(cpuTime) {}

  bool ReportContext(const Context& context) override {
    return std::exchange(contextReported_, true) || ConsoleReporter::ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed = true;
      } else if (run.run_type == Run::RT_Iteration) {
        const double time = cpuTime_ ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        seconds[run.run_name.function_name].push_back(time / benchmark::GetTimeUnitMultiplier(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, std::vector<double>> seconds;
  bool failed = false;

private:
  bool cpuTime_;
  bool contextReported_ = false;
};

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline void printArm(const std::string& name, const std::vector<double>& seconds, bool cpuTime) {
  const auto [least, most] = std::minmax_element(seconds.begin(), seconds.end());
  std::printf("%s: median %s%.2f us (%.2f to %.2f) over %zu repetitions\n", name.c_str(), cpuTime ? "CPU " : "",
              median(seconds) * 1e6, *least * 1e6, *most * 1e6, seconds.size());
}

}  // namespace interleaved

inline int runInterleavedComparison(int argc, char** argv, const std::string& measured, const std::string& yardstick,
                                    const std::string& label, const InterleavedComparisonOptions& options = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  interleaved::RecordingReporter reporter(options.cpuTime);
  if (!options.others.empty()) {
    benchmark::RunSpecifiedBenchmarks(&reporter, options.others);
  }
  const int repetitions = options.repetitions;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    const bool measuredFirst = repetition % 4 == 0 || repetition % 4 == 3;
    for (const std::string& arm : measuredFirst ? std::vector{measured, yardstick} : std::vector{yardstick, measured}) {
      benchmark::RunSpecifiedBenchmarks(&reporter, "^" + arm + "(/|$)");
    }
  }
  benchmark::Shutdown();
  const std::vector<double>& measuredSeconds = reporter.seconds[measured];
  const std::vector<double>& yardstickSeconds = reporter.seconds[yardstick];
  if (reporter.failed || measuredSeconds.empty() || yardstickSeconds.size() != measuredSeconds.size()) {
    std::printf("%s: a run failed or did not run; no ratio\n", label.c_str());
    return 1;
  }
  std::vector<double> ratios;
  for (std::size_t index = 0; index < measuredSeconds.size(); ++index) {
    ratios.push_back(measuredSeconds[index] / yardstickSeconds[index]);
  }
  interleaved::printArm(yardstick, yardstickSeconds, options.cpuTime);
  interleaved::printArm(measured, measuredSeconds, options.cpuTime);
  const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("%s ratio per repetition: %.3f to %.3f\n", label.c_str(), *least, *most);
  std::printf("%s ratio %.3f\n", label.c_str(),
              interleaved::median(measuredSeconds) / interleaved::median(yardstickSeconds));
  return 0;
}
