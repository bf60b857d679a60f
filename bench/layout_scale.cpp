// The layout of long lists and large windows, each comparison its two sides
// run in turn (InterleavedComparison.h), picked by the first argument:
//
// - rows (the default): 1,000 cabinet item rows in a vertical stack on a
//   390-wide window against 1,000 plain views with a required 56-point
//   height in the same stack, each laid out from scratch by one
//   layoutIfNeeded. Last line "rows/plain ratio X"; the goal is at most 10.
// - list: the cabinet a partner embeds (the real MVKPersonalCabinetManager)
//   loading a document of one list section of 1,000 item rows against one of
//   100, served by the fixture server on loopback, until the loader row has
//   gone and the rows are laid out. One recalculateConstraints() after each
//   load is timed first, on its own. Last line "list 1000/100 ratio X"; the
//   goal is at most 12.
// - relayout: a window of 5,000 views against one of 1,000 (cards of five
//   views each in a vertical stack in a scroll view), laid out, then timed
//   laying out again after the window got narrower. Last line
//   "relayout 5000/1000 ratio X"; the goal is at most 6.
//
// Every arm compares the main thread's CPU time: the work is all there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/InterleavedComparison.h"
#include "bench/LoopbackStand.h"
#include "cabinet/widgets/PCItemDataButton.h"
#include "composition/CompositionRoot.h"
#include "composition/MVKPersonalCabinetManager.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"

namespace {

using platform::make;
using platform::UIView;

// --- rows: item rows against plain views ------------------------------------------

constexpr int kRows = 1000;

std::shared_ptr<UIView> itemRow() {
  morvik::PCItemDataButtonModel model;
  model.title = "row";
  return make<morvik::PCItemDataButton>(model, std::nullopt, nullptr, nullptr, nullptr);
}

std::shared_ptr<UIView> plainRow() {
  auto view = make<UIView>();
  view->heightAnchor()->constraintEqualToConstant(56)->setActive(true);
  return view;
}

std::shared_ptr<platform::UIStackView> verticalStack() {
  auto stack = make<platform::UIStackView>();
  stack->setAxis(platform::UILayoutConstraintAxis::vertical);
  stack->setTranslatesAutoresizingMaskIntoConstraints(false);
  return stack;
}

// Runs what a released screen left for the main loop as an application's
// loop would: what falls due within a second, then one turn at least (an
// application's loop turns all the time, and a view added to a window waits
// for a turn to be told its traits). So nothing of one repetition outlives
// it and weighs on the next.
void runMainLoopAsAnApplication() {
  platform::MainLoop::shared().advance(std::chrono::seconds(1));
  platform::MainLoop::shared().runReady();
}

void layOutList(benchmark::State& state, std::shared_ptr<UIView> (*makeRow)()) {
  platform::MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
  for (auto _ : state) {
    auto window = make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
    auto stack = verticalStack();
    window->addSubview(stack);
    platform::NSLayoutConstraint::activateConstraints({
        stack->topAnchor()->constraintEqualToAnchor(window->topAnchor()),
        stack->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
        stack->trailingAnchor()->constraintEqualToAnchor(window->trailingAnchor()),
    });
    for (int index = 0; index < kRows; ++index) {
      stack->addArrangedSubview(makeRow());
    }
    window->layoutIfNeeded();
    benchmark::DoNotOptimize(stack->frame());
    // The window goes with its rows, which is not the layout's cost, and
    // what the rows left for the main loop (an item row's picture
    // placeholder) runs.
    state.PauseTiming();
    stack.reset();
    window.reset();
    runMainLoopAsAnApplication();
    state.ResumeTiming();
  }
}

void ItemRows(benchmark::State& state) { layOutList(state, itemRow); }
BENCHMARK(ItemRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void PlainRows(benchmark::State& state) { layOutList(state, plainRow); }
BENCHMARK(PlainRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- list: the cabinet of a long list section ---------------------------------------

// The production cabinet host as the SDK's own bundle names it; nothing
// leaves the machine.
constexpr const char* kCabinetHost = "cabinet.morvik-prom.example";

bench::LoopbackStand& cabinetStand() {
  static auto* stand = [] {
    platform::URLSessionTestHooks::setLoopbackOnly(true);
    return new bench::LoopbackStand(kCabinetHost);
  }();
  return *stand;
}

// The cabinet document of one list section of `rows` item rows, served as
// the cabinet of client "list-<rows>".
std::string servedList(int rows) {
  const std::string client = "list-" + std::to_string(rows);
  std::string widgets;
  for (int index = 0; index < rows; ++index) {
    widgets += std::string(index == 0 ? "" : ",") + R"({"type":"ItemDataButton","data":{"title":"row"}})";
  }
  cabinetStand().server->answer(
      "/external_partners/kyv/" + client + ".json",
      morvik::testing::FixtureAnswer::json(
          200, R"({"sections":[{"type":"ListSection","data":{"title":"L","widgets":[)" + widgets + "]}}]}"));
  return client;
}

class IgnoredHeights final : public morvik::MVKTableViewHeightDelegate {
public:
  void updateHeight() override {}
};

// The partner's screen: the cabinet's table at the top of a 390-wide window.
struct CabinetScreen {
  explicit CabinetScreen(const std::string& client) {
    morvik::CompositionRoot::staticStorageService()->setClientId(client);
    manager = make<morvik::MVKPersonalCabinetManager>(heights);
    const auto table = manager->tableView()->view();
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    window->addSubview(table);
    platform::NSLayoutConstraint::activateConstraints({
        table->topAnchor()->constraintEqualToAnchor(window->topAnchor()),
        table->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
        table->trailingAnchor()->constraintEqualToAnchor(window->trailingAnchor()),
    });
    window->setHidden(false);
  }

  // Until the loader row has gone and the window is laid out; false when
  // the load did not end in time.
  bool load() {
    const auto loader = manager->views().front();
    const auto loaded = [&] { return manager->views().size() != 1 || manager->views().front() != loader; };
    platform::MainLoop::shared().pumpUntil(loaded, std::chrono::seconds(60));
    window->layoutIfNeeded();
    return loaded() && manager->views().size() == 1;
  }

  std::shared_ptr<IgnoredHeights> heights = std::make_shared<IgnoredHeights>();
  std::shared_ptr<platform::UIWindow> window = make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
  std::shared_ptr<morvik::MVKPersonalCabinetManager> manager;
};

void loadCabinetList(benchmark::State& state, int rows) {
  const std::string client = servedList(rows);
  platform::MainLoop::shared().reset(platform::Clock::Mode::real);
  std::optional<CabinetScreen> screen;
  for (auto _ : state) {
    screen.emplace(client);
    if (!screen->load()) {
      state.SkipWithError("the cabinet did not load");
      break;
    }
    // The screen goes with its rows, which is not the load's cost.
    state.PauseTiming();
    screen.reset();
    state.ResumeTiming();
  }
}

void CabinetList1000(benchmark::State& state) { loadCabinetList(state, 1000); }
BENCHMARK(CabinetList1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void CabinetList100(benchmark::State& state) { loadCabinetList(state, 100); }
BENCHMARK(CabinetList100)->Unit(benchmark::kMillisecond)->Iterations(1);

void recalculateCabinetList(benchmark::State& state, int rows) {
  const std::string client = servedList(rows);
  platform::MainLoop::shared().reset(platform::Clock::Mode::real);
  CabinetScreen screen(client);
  if (!screen.load()) {
    state.SkipWithError("the cabinet did not load");
    return;
  }
  for (auto _ : state) {
    screen.manager->recalculateConstraints();
    screen.window->layoutIfNeeded();
  }
}

void CabinetListRecalculation1000(benchmark::State& state) { recalculateCabinetList(state, 1000); }
BENCHMARK(CabinetListRecalculation1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void CabinetListRecalculation100(benchmark::State& state) { recalculateCabinetList(state, 100); }
BENCHMARK(CabinetListRecalculation100)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- relayout: a large window after a width change -----------------------------------

// An icon, a title, a subtitle and a separator in a card, laid out by
// ordinary constraints: five views.
std::shared_ptr<UIView> card(int index) {
  auto view = make<UIView>();
  auto icon = make<UIView>();
  auto title = make<platform::UILabel>();
  auto subtitle = make<platform::UILabel>();
  auto separator = make<UIView>();
  title->setText("Card " + std::to_string(index));
  subtitle->setText("Second line");
  for (const auto& part : std::vector<std::shared_ptr<UIView>>{icon, title, subtitle, separator}) {
    part->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(part);
  }
  platform::NSLayoutConstraint::activateConstraints({
      icon->leadingAnchor()->constraintEqualToAnchor(view->leadingAnchor(), 16),
      icon->topAnchor()->constraintEqualToAnchor(view->topAnchor(), 12),
      icon->widthAnchor()->constraintEqualToConstant(40),
      icon->heightAnchor()->constraintEqualToConstant(40),
      title->leadingAnchor()->constraintEqualToAnchor(icon->trailingAnchor(), 12),
      title->trailingAnchor()->constraintEqualToAnchor(view->trailingAnchor(), -16),
      title->topAnchor()->constraintEqualToAnchor(view->topAnchor(), 12),
      subtitle->leadingAnchor()->constraintEqualToAnchor(title->leadingAnchor()),
      subtitle->trailingAnchor()->constraintEqualToAnchor(title->trailingAnchor()),
      subtitle->topAnchor()->constraintEqualToAnchor(title->bottomAnchor(), 4),
      separator->leadingAnchor()->constraintEqualToAnchor(title->leadingAnchor()),
      separator->trailingAnchor()->constraintEqualToAnchor(view->trailingAnchor()),
      separator->topAnchor()->constraintEqualToAnchor(subtitle->bottomAnchor(), 12),
      separator->topAnchor()->constraintGreaterThanOrEqualToAnchor(icon->bottomAnchor(), 12),
      separator->heightAnchor()->constraintEqualToConstant(1),
      separator->bottomAnchor()->constraintEqualToAnchor(view->bottomAnchor()),
  });
  return view;
}

void relayOutWindow(benchmark::State& state, int views) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
    auto scroll = make<platform::UIScrollView>();
    auto stack = verticalStack();
    scroll->setTranslatesAutoresizingMaskIntoConstraints(false);
    window->addSubview(scroll);
    scroll->addSubview(stack);
    platform::NSLayoutConstraint::activateConstraints({
        scroll->topAnchor()->constraintEqualToAnchor(window->topAnchor()),
        scroll->bottomAnchor()->constraintEqualToAnchor(window->bottomAnchor()),
        scroll->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
        scroll->trailingAnchor()->constraintEqualToAnchor(window->trailingAnchor()),
        stack->topAnchor()->constraintEqualToAnchor(scroll->topAnchor()),
        stack->leadingAnchor()->constraintEqualToAnchor(scroll->leadingAnchor()),
        stack->widthAnchor()->constraintEqualToAnchor(scroll->widthAnchor()),
    });
    for (int index = 0; index < views / 5; ++index) {
      stack->addArrangedSubview(card(index));
    }
    window->layoutIfNeeded();
    window->setFrame({0, 0, 320, 844});
    state.ResumeTiming();
    window->layoutIfNeeded();
    benchmark::DoNotOptimize(stack->frame());
    // The window goes with its views, which is not the layout's cost.
    state.PauseTiming();
    stack.reset();
    scroll.reset();
    window.reset();
    runMainLoopAsAnApplication();
    state.ResumeTiming();
  }
}

void Relayout5000(benchmark::State& state) { relayOutWindow(state, 5000); }
BENCHMARK(Relayout5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void Relayout1000(benchmark::State& state) { relayOutWindow(state, 1000); }
BENCHMARK(Relayout1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  platform::Bundle::setMainBundlePath(std::filesystem::path(MORVIK_RESOURCE_BUNDLE_DIR).parent_path());
  std::string comparison = "rows";
  if (argc > 1 && argv[1][0] != '-') {
    comparison = argv[1];
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  const InterleavedComparisonOptions options{.repetitions = 5, .others = "", .cpuTime = true};
  if (comparison == "rows") {
    return runInterleavedComparison(argc, argv, "ItemRows", "PlainRows", "rows/plain", options);
  }
  if (comparison == "list") {
    InterleavedComparisonOptions list = options;
    list.others = "CabinetListRecalculation";
    return runInterleavedComparison(argc, argv, "CabinetList1000", "CabinetList100", "list 1000/100", list);
  }
  if (comparison == "relayout") {
    return runInterleavedComparison(argc, argv, "Relayout5000", "Relayout1000", "relayout 5000/1000", options);
  }
  std::fprintf(stderr, "usage: %s [rows|list|relayout] [benchmark options]\n", argv[0]);
  return 2;
}
