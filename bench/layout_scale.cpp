// The layout of a long list: 1,000 cabinet item rows in a vertical stack on a
// 390-wide window against 1,000 plain views with a required 56-point height
// in the same stack, each laid out from scratch by one layoutIfNeeded, run in
// turn (InterleavedComparison.h). Each row is an island of its own, so the
// stack's chain stays as sparse as the plain views'. The last line is
// "rows/plain ratio X"; the goal is at most 10.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/InterleavedComparison.h"
#include "cabinet/widgets/PCItemDataButton.h"
#include "platform/foundation/bundle/Bundle.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/UIStackView.h"

namespace {

using platform::make;
using platform::UIView;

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

void layOutList(benchmark::State& state, std::shared_ptr<UIView> (*makeRow)()) {
  for (auto _ : state) {
    auto window = make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
    auto stack = make<platform::UIStackView>();
    stack->setAxis(platform::UILayoutConstraintAxis::vertical);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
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
  }
}

void ItemRows(benchmark::State& state) { layOutList(state, itemRow); }
BENCHMARK(ItemRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void PlainRows(benchmark::State& state) { layOutList(state, plainRow); }
BENCHMARK(PlainRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  platform::Bundle::setMainBundlePath(std::filesystem::path(MORVIK_RESOURCE_BUNDLE_DIR).parent_path());
  return runInterleavedComparison(argc, argv, "ItemRows", "PlainRows", "rows/plain",
                                  InterleavedComparisonOptions{.repetitions = 5, .others = "", .cpuTime = true});
}
