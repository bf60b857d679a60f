// Builds and re-solves the same generated constraint systems with this
// project's solver and with Debian's kiwisolver (through
// layout_vs_kiwi.py), the two sides in turn (ABBA order, as
// InterleavedComparison.h does), then prints "ratio <system> <phase>:
// <ours/kiwi>" per system and phase and a last line "layout/kiwi ratio X",
// the worst of them. Medians of the interleaved runs throughout.
//
// Systems: a grid of views (each sized and placed against its neighbours and
// a container whose width is edited), a chain of views along one line
// (whose end is edited), and a panel-like screen whose sheet position is
// edited once per animation frame, 1,000 times. Each has a weakest-level
// stay on every variable, as the layout engine adds them.
//
// It also times one animation frame of the same panel built from real views
// (constant edit, layout pass, frames assigned) and prints it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ConstraintSystems.h"
#include "bench/InterleavedComparison.h"
#include "bench/PanelScreen.h"

namespace {

using namespace bench;

// Rows of equal-width cells that share a container's width, heights
// following widths, each row below the previous one.
System grid(int rows, int columns) {
  SystemWriter writer("grid");
  const Box container = writer.box();
  const std::size_t width = writer.equal(-1000.0, {{1.0, container.width}});
  writer.equal(0.0, {{1.0, container.x}});
  writer.equal(0.0, {{1.0, container.y}});
  std::vector<Box> above;
  for (int row = 0; row < rows; ++row) {
    std::vector<Box> cells;
    for (int column = 0; column < columns; ++column) {
      const Box cell = writer.box();
      if (column == 0) {
        writer.equal(-8.0, {{1.0, cell.x}});
      } else {
        const Box& left = cells.back();
        writer.equal(-8.0, {{1.0, cell.x}, {-1.0, left.x}, {-1.0, left.width}});
        writer.equal(0.0, {{1.0, cell.width}, {-1.0, left.width}});
      }
      if (row == 0) {
        writer.equal(-8.0, {{1.0, cell.y}});
      } else {
        const Box& top = above[std::size_t(column)];
        writer.equal(-8.0, {{1.0, cell.y}, {-1.0, top.y}, {-1.0, top.height}});
      }
      writer.add(Relation::greaterThanOrEqual, required, -20.0, {{1.0, cell.width}});
      writer.equal(-80.0, {{1.0, cell.width}}, 250.0);
      writer.equal(0.0, {{1.0, cell.height}, {-0.75, cell.width}}, 750.0);
      writer.add(Relation::greaterThanOrEqual, required, -16.0, {{1.0, cell.height}});
      cells.push_back(cell);
    }
    writer.add(Relation::lessThanOrEqual, required, 8.0,
               {{1.0, cells.back().x}, {1.0, cells.back().width}, {-1.0, container.width}});
    above = cells;
  }
  std::vector<double> edits;
  for (double value : sweep(700.0, 1300.0, 100)) {
    edits.push_back(-value);
  }
  return writer.finish(width, edits);
}

// Views along a line, each wanting its own width, squeezed between two ends.
System chain(int count) {
  SystemWriter writer("chain");
  const Box line = writer.box();
  writer.equal(0.0, {{1.0, line.x}});
  const std::size_t end = writer.equal(-9000.0, {{1.0, line.width}});
  std::vector<Box> views;
  for (int index = 0; index < count; ++index) {
    const Box view = writer.box();
    if (views.empty()) {
      writer.equal(0.0, {{1.0, view.x}, {-1.0, line.x}});
    } else {
      writer.equal(-8.0, {{1.0, view.x}, {-1.0, views.back().x}, {-1.0, views.back().width}});
    }
    writer.equal(0.0, {{1.0, view.y}});
    writer.equal(-40.0, {{1.0, view.height}});
    writer.add(Relation::greaterThanOrEqual, required, -10.0, {{1.0, view.width}});
    writer.equal(-(30.0 + index % 7), {{1.0, view.width}}, 500.0 - index % 3);
    views.push_back(view);
  }
  writer.add(Relation::lessThanOrEqual, required, 0.0,
             {{1.0, views.back().x}, {1.0, views.back().width}, {-1.0, line.x}, {-1.0, line.width}});
  std::vector<double> edits;
  for (double value : sweep(9000.0, 14000.0, 100)) {
    edits.push_back(-value);
  }
  return writer.finish(end, edits);
}

std::string serialize(const std::vector<System>& systems) {
  std::ostringstream text;
  text.precision(17);
  for (const System& system : systems) {
    text << "system " << system.name << " " << system.variableCount << " " << system.edited << "\n";
    for (const Described& described : system.constraints) {
      const char* relation = described.relation == Relation::lessThanOrEqual ? "le"
                             : described.relation == Relation::equal         ? "eq"
                                                                             : "ge";
      const std::string level = described.level == required ? "required" : std::to_string(int(described.level));
      text << "c " << relation << " " << level << " " << described.constant;
      for (const auto& [coefficient, variable] : described.terms) {
        text << " " << coefficient << " " << variable;
      }
      text << "\n";
    }
    text << "edits";
    for (double edit : system.edits) {
      text << " " << edit;
    }
    text << "\nend\n";
  }
  return text.str();
}

void BM_PanelFrameWithViews(benchmark::State& state) {
  const PanelViews panel = panelViews();
  const std::vector<double> tops = sweep(62.0, 900.0, 1000);
  std::size_t frame = 0;
  for (auto _ : state) {
    panel.sheetTop->setConstant(tops[frame++ % tops.size()]);
    panel.window->layoutIfNeeded();
  }
}

// The systems in a file of this run's own, for the kiwi side to read.
std::filesystem::path writeSystems(const std::vector<System>& systems) {
  std::string path = (std::filesystem::temp_directory_path() / "layout_vs_kiwi_XXXXXX").string();
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    return {};
  }
  const std::string text = serialize(systems);
  const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(descriptor);
  return written ? std::filesystem::path(path) : std::filesystem::path();
}

// One turn of the kiwi side: name -> {build seconds, re-solve seconds}.
std::map<std::string, std::pair<double, double>> timeKiwi(const std::filesystem::path& input) {
  const std::filesystem::path script = std::filesystem::path(MORVIK_SOURCE_DIR) / "bench/layout_vs_kiwi.py";
  const std::string command = "/usr/bin/python3 '" + script.string() + "' < '" + input.string() + "'";
  std::map<std::string, std::pair<double, double>> times;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char name[64];
    double buildSeconds = 0.0;
    double resolveSeconds = 0.0;
    while (std::fscanf(pipe, " kiwi %63s %lf %lf", name, &buildSeconds, &resolveSeconds) == 3) {
      times[name] = {buildSeconds, resolveSeconds};
    }
    pclose(pipe);
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  static const std::vector<System> systems = {grid(20, 20), chain(300), panel()};
  for (const System& system : systems) {
    benchmark::RegisterBenchmark(("build/" + system.name).c_str(), [&system](benchmark::State& state) {
      for (auto _ : state) {
        auto built = build(system);
        benchmark::DoNotOptimize(readAll(*built));
      }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("resolve/" + system.name).c_str(), [&system](benchmark::State& state) {
      auto built = build(system);
      for (auto _ : state) {
        resolve(*built, system);
      }
    })->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("frame/panel-views", BM_PanelFrameWithViews)->Unit(benchmark::kMicrosecond);

  const std::filesystem::path input = writeSystems(systems);
  if (input.empty()) {
    std::printf("could not write the systems for kiwi\n");
    return 1;
  }
  interleaved::RecordingReporter ours(false);
  benchmark::RunSpecifiedBenchmarks(&ours, "^frame/");
  // name -> {build seconds, re-solve seconds} per turn
  std::map<std::string, std::vector<std::pair<double, double>>> kiwi;
  constexpr int repetitions = 5;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    const bool oursFirst = repetition % 4 == 0 || repetition % 4 == 3;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == oursFirst) {
        benchmark::RunSpecifiedBenchmarks(&ours, "^(build|resolve)/");
      } else {
        for (const auto& [name, times] : timeKiwi(input)) {
          kiwi[name].push_back(times);
        }
      }
    }
  }
  benchmark::Shutdown();
  std::filesystem::remove(input);

  auto oursMedian = [&](const std::string& name) { return interleaved::median(ours.seconds[name]); };
  double worst = 0.0;
  for (const System& system : systems) {
    const auto& turns = kiwi[system.name];
    if (turns.size() != repetitions || ours.failed) {
      std::printf("no kiwi time for %s (is python3-kiwisolver installed?)\n", system.name.c_str());
      return 1;
    }
    std::vector<double> kiwiBuild;
    std::vector<double> kiwiResolve;
    for (const auto& [buildSeconds, resolveSeconds] : turns) {
      kiwiBuild.push_back(buildSeconds);
      kiwiResolve.push_back(resolveSeconds);
    }
    const double buildRatio = oursMedian("build/" + system.name) / interleaved::median(kiwiBuild);
    const double resolveRatio = oursMedian("resolve/" + system.name) / interleaved::median(kiwiResolve);
    std::printf("ratio %s build: %.3f\n", system.name.c_str(), buildRatio);
    std::printf("ratio %s re-solve: %.3f\n", system.name.c_str(), resolveRatio);
    worst = std::max({worst, buildRatio, resolveRatio});
    if (&system == &systems.back()) {
      std::printf("panel per frame (edit, re-solve, read every value): ours %.2f us, kiwi %.2f us\n",
                  1e6 * oursMedian("resolve/" + system.name) / double(system.edits.size()),
                  1e6 * interleaved::median(kiwiResolve) / double(system.edits.size()));
    }
  }
  std::printf("panel per frame with views (edit, layout pass, frames assigned): %.2f us\n",
              1e6 * oursMedian("frame/panel-views"));
  std::printf("layout/kiwi ratio %.3f\n", worst);
  return 0;
}
