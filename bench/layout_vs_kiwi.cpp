// Builds and re-solves the same generated constraint systems with this
// project's solver and with Debian's kiwisolver (through
// layout_vs_kiwi.py), then prints "ratio <system> <phase>: <ours/kiwi>" per
// system and phase and a last line "worst ratio: X". Medians throughout.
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

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/solver/Solver.h"

namespace {

using platform::solver::Constraint;
using platform::solver::ConstraintId;
using platform::solver::Expression;
using platform::solver::Relation;
using platform::solver::Solver;
using platform::solver::Strength;
using platform::solver::Term;
using platform::solver::Variable;

constexpr double required = 1000.0;
constexpr double stay = 1.0;

struct Described {
  Relation relation;
  double level;
  double constant;
  std::vector<std::pair<double, int>> terms;
};

struct System {
  std::string name;
  int variableCount = 0;
  std::vector<Described> constraints;
  std::size_t edited = 0;
  std::vector<double> edits;
};

// A rectangle's four variables, in its parent's coordinates.
struct Box {
  int x, y, width, height;
};

class SystemWriter {
public:
  explicit SystemWriter(std::string name) { system_.name = std::move(name); }

  Box box() {
    const int first = system_.variableCount;
    system_.variableCount += 4;
    return Box{first, first + 1, first + 2, first + 3};
  }
  // sum(terms) + constant (relation) 0
  std::size_t add(Relation relation, double level, double constant, std::vector<std::pair<double, int>> terms) {
    system_.constraints.push_back(Described{relation, level, constant, std::move(terms)});
    return system_.constraints.size() - 1;
  }
  std::size_t equal(double constant, std::vector<std::pair<double, int>> terms, double level = required) {
    return add(Relation::equal, level, constant, std::move(terms));
  }
  System finish(std::size_t edited, std::vector<double> edits) {
    for (int variable = 0; variable < system_.variableCount; ++variable) {
      equal(0.0, {{1.0, variable}}, stay);
    }
    system_.edited = edited;
    system_.edits = std::move(edits);
    return std::move(system_);
  }

private:
  System system_;
};

std::vector<double> sweep(double from, double to, int count) {
  std::vector<double> values;
  for (int index = 0; index < count; ++index) {
    const double phase = 0.5 - 0.5 * std::cos(2.0 * M_PI * index / count);
    values.push_back(from + (to - from) * phase);
  }
  return values;
}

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

// A bottom sheet over a 390 x 844 screen with safe insets 47/34: backdrop,
// sheet, grabber, header with title and close button, four rows with
// labels and a button. The sheet's top is the edited constant.
System panel() {
  SystemWriter writer("panel");
  auto pin = [&](const Box& box, double x, double y, double width, double height) {
    writer.equal(-x, {{1.0, box.x}});
    writer.equal(-y, {{1.0, box.y}});
    writer.equal(-width, {{1.0, box.width}});
    writer.equal(-height, {{1.0, box.height}});
  };
  // Left and right edges at insets inside a parent of the given width variable.
  auto span = [&](const Box& box, int parentWidth, double inset) {
    writer.equal(-inset, {{1.0, box.x}});
    writer.equal(inset, {{1.0, box.x}, {1.0, box.width}, {-1.0, parentWidth}});
  };
  auto intrinsic = [&](int dimension, double size) {
    writer.add(Relation::lessThanOrEqual, 250.0, -size, {{1.0, dimension}});
    writer.add(Relation::greaterThanOrEqual, 750.0, -size, {{1.0, dimension}});
  };
  auto centerY = [&](const Box& box, int parentHeight) {
    writer.equal(0.0, {{1.0, box.y}, {0.5, box.height}, {-0.5, parentHeight}});
  };

  const Box root = writer.box();
  pin(root, 0, 0, 390, 844);
  const Box safeArea = writer.box();
  writer.equal(0.0, {{1.0, safeArea.x}});
  writer.equal(-47.0, {{1.0, safeArea.y}});
  writer.equal(0.0, {{1.0, safeArea.width}, {-1.0, root.width}});
  writer.equal(81.0, {{1.0, safeArea.height}, {-1.0, root.height}});
  const Box backdrop = writer.box();
  writer.equal(0.0, {{1.0, backdrop.x}});
  writer.equal(0.0, {{1.0, backdrop.y}});
  writer.equal(0.0, {{1.0, backdrop.width}, {-1.0, root.width}});
  writer.equal(0.0, {{1.0, backdrop.height}, {-1.0, root.height}});
  const Box sheet = writer.box();
  writer.equal(0.0, {{1.0, sheet.x}, {-1.0, safeArea.x}});
  writer.equal(0.0, {{1.0, sheet.x}, {1.0, sheet.width}, {-1.0, safeArea.x}, {-1.0, safeArea.width}});
  const std::size_t interaction = writer.equal(-405.0, {{1.0, sheet.y}});
  writer.equal(62.0, {{1.0, sheet.height}, {-1.0, root.height}});
  const Box grabber = writer.box();
  writer.equal(-36.0, {{1.0, grabber.width}});
  writer.equal(-5.0, {{1.0, grabber.height}});
  writer.equal(0.0, {{1.0, grabber.x}, {0.5, grabber.width}, {-0.5, sheet.width}});
  writer.equal(-6.0, {{1.0, grabber.y}});
  const Box content = writer.box();
  span(content, sheet.width, 0.0);
  writer.equal(0.0, {{1.0, content.y}});
  writer.equal(0.0, {{1.0, content.height}, {-1.0, sheet.height}});
  const Box header = writer.box();
  span(header, content.width, 16.0);
  writer.equal(-16.0, {{1.0, header.y}});
  writer.equal(-56.0, {{1.0, header.height}});
  const Box title = writer.box();
  writer.equal(0.0, {{1.0, title.x}});
  intrinsic(title.width, 180.0);
  intrinsic(title.height, 24.0);
  centerY(title, header.height);
  const Box close = writer.box();
  writer.equal(-24.0, {{1.0, close.width}});
  writer.equal(-24.0, {{1.0, close.height}});
  writer.equal(0.0, {{1.0, close.x}, {1.0, close.width}, {-1.0, header.width}});
  centerY(close, header.height);
  writer.add(Relation::lessThanOrEqual, required, 8.0, {{1.0, title.x}, {1.0, title.width}, {-1.0, close.x}});
  int previousBottom[2] = {header.y, header.height};
  for (int row = 0; row < 4; ++row) {
    const Box cell = writer.box();
    span(cell, content.width, 16.0);
    writer.equal(-12.0, {{1.0, cell.y}, {-1.0, previousBottom[0]}, {-1.0, previousBottom[1]}});
    writer.equal(-44.0, {{1.0, cell.height}});
    const Box label = writer.box();
    writer.equal(-12.0, {{1.0, label.x}});
    intrinsic(label.width, 120.0 + 10.0 * row);
    intrinsic(label.height, 20.0);
    centerY(label, cell.height);
    writer.add(Relation::lessThanOrEqual, required, 12.0, {{1.0, label.x}, {1.0, label.width}, {-1.0, cell.width}});
    previousBottom[0] = cell.y;
    previousBottom[1] = cell.height;
  }
  const Box button = writer.box();
  span(button, content.width, 16.0);
  writer.equal(-48.0, {{1.0, button.height}});
  writer.add(Relation::greaterThanOrEqual, required, -16.0,
             {{1.0, button.y}, {-1.0, previousBottom[0]}, {-1.0, previousBottom[1]}});
  writer.add(Relation::lessThanOrEqual, 999.0, 50.0, {{1.0, button.y}, {1.0, button.height}, {-1.0, content.height}});
  writer.equal(50.0, {{1.0, button.y}, {1.0, button.height}, {-1.0, content.height}}, 500.0);

  std::vector<double> edits;
  for (double value : sweep(62.0, 900.0, 1000)) {
    edits.push_back(-value);
  }
  return writer.finish(interaction, edits);
}

Strength strengthOf(double level) { return level == required ? Strength::required() : Strength{level}; }

struct Built {
  Solver solver;
  std::vector<Variable> variables;
  ConstraintId edited;
};

double readAll(const Built& built) {
  double sum = 0.0;
  for (Variable variable : built.variables) {
    sum += built.solver.valueOf(variable);
  }
  return sum;
}

std::unique_ptr<Built> build(const System& system) {
  auto built = std::make_unique<Built>();
  built->variables.resize(std::size_t(system.variableCount));
  for (std::size_t index = 0; index < system.constraints.size(); ++index) {
    const Described& described = system.constraints[index];
    std::vector<Term> terms;
    terms.reserve(described.terms.size());
    for (const auto& [coefficient, variable] : described.terms) {
      terms.push_back(Term{built->variables[std::size_t(variable)], coefficient});
    }
    auto added = built->solver.addConstraint(
        Constraint(Expression(std::move(terms), described.constant), described.relation, strengthOf(described.level)));
    if (added.isFailure()) {
      std::fprintf(stderr, "%s: constraint %zu refused\n", system.name.c_str(), index);
      std::abort();
    }
    if (index == system.edited) {
      built->edited = added.value();
    }
  }
  return built;
}

void resolve(Built& built, const System& system) {
  for (double constant : system.edits) {
    built.solver.setConstant(built.edited, constant);
    benchmark::DoNotOptimize(readAll(built));
  }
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

// The panel as a view tree: sheet, grabber, header with title and close
// button, four rows with labels, a button; returns the window and the
// constraint that places the sheet's top.
class LabelView : public platform::UIView {
public:
  explicit LabelView(platform::CGSize size) : size_(size) { setTranslatesAutoresizingMaskIntoConstraints(false); }
  platform::CGSize intrinsicContentSize() const override { return size_; }

private:
  platform::CGSize size_;
};

struct PanelViews {
  std::shared_ptr<platform::UIWindow> window;
  std::shared_ptr<platform::NSLayoutConstraint> sheetTop;
};

PanelViews panelViews() {
  using platform::make;
  using platform::UIView;
  auto window = make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
  window->setSafeAreaInsets({47, 0, 34, 0});
  auto root = make<UIView>(window->bounds());
  root->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                            platform::UIViewAutoresizing::flexibleHeight());
  window->addSubview(root);
  auto view = [](const std::shared_ptr<UIView>& parent) {
    auto made = make<UIView>();
    made->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(made);
    return made;
  };
  auto pin = [](const std::shared_ptr<UIView>& child, const std::shared_ptr<UIView>& parent, double inset) {
    return std::vector<std::shared_ptr<platform::NSLayoutConstraint>>{
        child->leadingAnchor()->constraintEqualToAnchor(parent->leadingAnchor(), inset),
        child->trailingAnchor()->constraintEqualToAnchor(parent->trailingAnchor(), -inset)};
  };
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints;
  auto add = [&constraints](std::vector<std::shared_ptr<platform::NSLayoutConstraint>> more) {
    constraints.insert(constraints.end(), more.begin(), more.end());
  };
  const auto backdrop = view(root);
  add(pin(backdrop, root, 0));
  add({backdrop->topAnchor()->constraintEqualToAnchor(root->topAnchor()),
       backdrop->bottomAnchor()->constraintEqualToAnchor(root->bottomAnchor())});
  const auto sheet = view(root);
  const auto& safe = root->safeAreaLayoutGuide();
  auto sheetTop = sheet->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 405);
  add({sheet->leftAnchor()->constraintEqualToAnchor(safe->leftAnchor()),
       sheet->rightAnchor()->constraintEqualToAnchor(safe->rightAnchor()), sheetTop,
       root->heightAnchor()->constraintEqualToAnchor(sheet->heightAnchor(), 62)});
  const auto grabber = view(sheet);
  add({grabber->widthAnchor()->constraintEqualToConstant(36), grabber->heightAnchor()->constraintEqualToConstant(5),
       grabber->centerXAnchor()->constraintEqualToAnchor(sheet->centerXAnchor()),
       grabber->topAnchor()->constraintEqualToAnchor(sheet->topAnchor(), 6)});
  const auto content = view(sheet);
  add(pin(content, sheet, 0));
  add({content->topAnchor()->constraintEqualToAnchor(sheet->topAnchor()),
       content->bottomAnchor()->constraintEqualToAnchor(sheet->bottomAnchor())});
  const auto header = view(content);
  add(pin(header, content, 16));
  add({header->topAnchor()->constraintEqualToAnchor(content->topAnchor(), 16),
       header->heightAnchor()->constraintEqualToConstant(56)});
  const auto title = make<LabelView>(platform::CGSize{180, 24});
  header->addSubview(title);
  const auto close = view(header);
  add({title->leadingAnchor()->constraintEqualToAnchor(header->leadingAnchor()),
       title->centerYAnchor()->constraintEqualToAnchor(header->centerYAnchor()),
       close->widthAnchor()->constraintEqualToConstant(24), close->heightAnchor()->constraintEqualToConstant(24),
       close->trailingAnchor()->constraintEqualToAnchor(header->trailingAnchor()),
       close->centerYAnchor()->constraintEqualToAnchor(header->centerYAnchor()),
       title->trailingAnchor()->constraintLessThanOrEqualToAnchor(close->leadingAnchor(), -8)});
  std::shared_ptr<UIView> previous = header;
  for (int row = 0; row < 4; ++row) {
    const auto cell = view(content);
    add(pin(cell, content, 16));
    add({cell->topAnchor()->constraintEqualToAnchor(previous->bottomAnchor(), 12),
         cell->heightAnchor()->constraintEqualToConstant(44)});
    const auto label = make<LabelView>(platform::CGSize{120.0 + 10 * row, 20});
    cell->addSubview(label);
    add({label->leadingAnchor()->constraintEqualToAnchor(cell->leadingAnchor(), 12),
         label->centerYAnchor()->constraintEqualToAnchor(cell->centerYAnchor()),
         label->trailingAnchor()->constraintLessThanOrEqualToAnchor(cell->trailingAnchor(), -12)});
    previous = cell;
  }
  const auto button = view(content);
  add(pin(button, content, 16));
  add({button->heightAnchor()->constraintEqualToConstant(48),
       button->topAnchor()->constraintGreaterThanOrEqualToAnchor(previous->bottomAnchor(), 16)});
  auto bottom = button->bottomAnchor()->constraintEqualToAnchor(content->bottomAnchor(), -50);
  bottom->setPriority(500);
  add({bottom});
  platform::NSLayoutConstraint::activateConstraints(constraints);
  window->layoutIfNeeded();
  return {window, sheetTop};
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

// name -> {build seconds, re-solve seconds}
std::map<std::string, std::pair<double, double>> timeKiwi(const std::vector<System>& systems) {
  const std::filesystem::path input = std::filesystem::temp_directory_path() / "layout_vs_kiwi_systems.txt";
  if (FILE* file = std::fopen(input.c_str(), "w")) {
    const std::string text = serialize(systems);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path() / "layout_vs_kiwi.py";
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
  std::filesystem::remove(input);
  return times;
}

// Keeps the median of each benchmark's repetitions, in seconds.
class MedianCollector : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e6;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  static const std::vector<System> systems = {grid(20, 20), chain(300), panel()};
  for (const System& system : systems) {
    benchmark::RegisterBenchmark(("build/" + system.name).c_str(), [&system](benchmark::State& state) {
      for (auto _ : state) {
        auto built = build(system);
        benchmark::DoNotOptimize(readAll(*built));
      }
    })->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("resolve/" + system.name).c_str(), [&system](benchmark::State& state) {
      auto built = build(system);
      for (auto _ : state) {
        resolve(*built, system);
      }
    })->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
  }
  benchmark::RegisterBenchmark("frame/panel-views", BM_PanelFrameWithViews)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  const auto kiwi = timeKiwi(systems);
  double worst = 0.0;
  for (const System& system : systems) {
    auto found = kiwi.find(system.name);
    if (found == kiwi.end()) {
      std::printf("no kiwi time for %s (is python3-kiwisolver installed?)\n", system.name.c_str());
      return 1;
    }
    const double buildRatio = collector.medians["build/" + system.name] / found->second.first;
    const double resolveRatio = collector.medians["resolve/" + system.name] / found->second.second;
    std::printf("ratio %s build: %.3f\n", system.name.c_str(), buildRatio);
    std::printf("ratio %s re-solve: %.3f\n", system.name.c_str(), resolveRatio);
    worst = std::max({worst, buildRatio, resolveRatio});
  }
  const System& panelSystem = systems.back();
  std::printf("panel per frame (edit, re-solve, read every value): ours %.2f us, kiwi %.2f us\n",
              1e6 * collector.medians["resolve/panel"] / double(panelSystem.edits.size()),
              1e6 * kiwi.at("panel").second / double(panelSystem.edits.size()));
  std::printf("panel per frame with views (edit, layout pass, frames assigned): %.2f us\n",
              1e6 * collector.medians["frame/panel-views"]);
  std::printf("worst ratio: %.3f\n", worst);
  return 0;
}
