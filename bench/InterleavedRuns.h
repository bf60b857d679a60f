#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// What the benchmarks that compare a CPU-bound arm with its yardstick share:
// every benchmark runs as short repetitions interleaved in random order, so
// that load from elsewhere on the (shared) machine falls on every arm alike,
// and the comparison is the ratio of the arms' median CPU times per
// iteration, printed last. CPU time, because the arms never wait and a busy
// machine takes the processor away from either at random.
class InterleavedRuns : public benchmark::ConsoleReporter {
public:
  // Runs the benchmarks the command line selects; flags given there win
  // over these defaults.
  void run(int argc, char** argv, int repetitions = 21, double minSecondsPerRepetition = 0.05) {
    std::vector<std::string> defaults = {"--benchmark_enable_random_interleaving=true",
                                         "--benchmark_repetitions=" + std::to_string(repetitions),
                                         "--benchmark_min_time=" + std::to_string(minSecondsPerRepetition)};
    std::vector<char*> arguments = {argv[0]};
    for (std::string& flag : defaults) arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    output_options_ = isatty(fileno(stdout)) != 0 ? OO_ColorTabular : OO_Tabular;
    benchmark::RunSpecifiedBenchmarks(this);
    benchmark::Shutdown();
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        seconds_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime() / 1e9 *
                                                        timeUnitNanoseconds(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median CPU time of one iteration of a benchmark, in seconds; 0 when it did not run.
  double median(const std::string& name) const {
    const auto found = seconds_.find(name);
    if (found == seconds_.end() || found->second.empty()) return 0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  }

  // Prints each arm's median and then, as the last line, "<label> ratio X".
  // Returns the process's exit status: 1 when an arm did not run.
  int printRatio(const std::string& label, const std::string& arm, const std::string& yardstick) const {
    const double armTime = median(arm);
    const double yardstickTime = median(yardstick);
    if (armTime == 0 || yardstickTime == 0) {
      std::printf("%s: both %s and %s must run for the ratio\n", label.c_str(), arm.c_str(), yardstick.c_str());
      return 1;
    }
    std::printf("%s median %.2f us, %s median %.2f us, %zu repetitions each\n", arm.c_str(), armTime * 1e6,
                yardstick.c_str(), yardstickTime * 1e6, seconds_.at(arm).size());
    std::printf("%s ratio %.3f\n", label.c_str(), armTime / yardstickTime);
    return 0;
  }

private:
  static double timeUnitNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kNanosecond: break;
    }
    return 1;
  }

  std::map<std::string, std::vector<double>> seconds_;
};
