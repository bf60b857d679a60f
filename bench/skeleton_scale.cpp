// Showing the cabinet's skeleton over a tree of rows and hiding it again,
// the deferred hooks and the fades included, at 4,000 leaves against 1,000.
// Prints "skeleton 4000/1000 ratio X" last, X the ratio of the medians of
// interleaved repetitions: 4 when show and hide grow linearly with the tree.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/InterleavedComparison.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/text/UILabel.h"
#include "skeleton/SkeletonAppearance.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonFlow.h"

namespace {

using morvik::SkeletonViewProperties;
using platform::CGRect;
using platform::MainLoop;
using platform::make;
using platform::UIView;

constexpr int leavesPerRow = 4;
// Longer than the fades and the hooks' delay.
constexpr auto settle = std::chrono::milliseconds(300);

// A window with a list of rows, each a title, a picture and two blocks.
struct RowsScreen {
  std::shared_ptr<platform::UIWindow> window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  std::shared_ptr<UIView> list = make<UIView>(CGRect{0, 0, 390, 844});
};

template <typename View>
void addLeaf(UIView& row, const CGRect& frame) {
  auto leaf = make<View>();
  leaf->setFrame(frame);
  SkeletonViewProperties::setIsSkeletonable(*leaf, true);
  row.addSubview(leaf);
}

RowsScreen rowsScreen(int leaves) {
  RowsScreen screen;
  screen.window->setHidden(false);
  screen.window->addSubview(screen.list);
  SkeletonViewProperties::setIsSkeletonable(*screen.list, true);
  for (int index = 0; index < leaves / leavesPerRow; ++index) {
    auto row = make<UIView>(CGRect{0, index * 56.0, 390, 56});
    SkeletonViewProperties::setIsSkeletonable(*row, true);
    addLeaf<platform::UIImageView>(*row, {16, 8, 40, 40});
    addLeaf<platform::UILabel>(*row, {68, 8, 200, 20});
    addLeaf<UIView>(*row, {68, 32, 120, 16});
    addLeaf<UIView>(*row, {300, 16, 74, 24});
    screen.list->addSubview(row);
  }
  screen.window->layoutIfNeeded();
  return screen;
}

void showAndHide(benchmark::State& state, int leaves) {
  MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
  const RowsScreen screen = rowsScreen(leaves);
  const morvik::SkeletonConfig config{morvik::SkeletonType::gradient,
                                      morvik::SkeletonAppearance::shared().gradient.gradientColors,
                                      std::nullopt,
                                      true,
                                      {},
                                      morvik::SkeletonTransitionStyle::crossDissolve(0.25)};
  for (auto _ : state) {
    morvik::SkeletonFlow::showSkeleton(*screen.list, config, true);
    MainLoop::shared().advance(settle);
    morvik::SkeletonFlow::hideSkeleton(*screen.list, true, morvik::SkeletonTransitionStyle::crossDissolve(0.25));
    MainLoop::shared().advance(settle);
  }
  state.SetItemsProcessed(state.iterations() * leaves);
}

void BM_SkeletonShowAndHide4000Leaves(benchmark::State& state) { showAndHide(state, 4000); }
BENCHMARK(BM_SkeletonShowAndHide4000Leaves)->Unit(benchmark::kMillisecond);

void BM_SkeletonShowAndHide1000Leaves(benchmark::State& state) { showAndHide(state, 1000); }
BENCHMARK(BM_SkeletonShowAndHide1000Leaves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "BM_SkeletonShowAndHide4000Leaves", "BM_SkeletonShowAndHide1000Leaves",
                                  "skeleton 4000/1000", {.repetitions = 7, .others = "", .cpuTime = true});
}
