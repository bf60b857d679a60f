// The UI layer's per-frame costs: the end-of-turn commit of a window with a
// few hundred views after one view changes size, and drawing a phone-sized
// window at 3x.
#include <benchmark/benchmark.h>

#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"

namespace {

using platform::CGRect;
using platform::make;
using platform::UIColor;
using platform::UIView;

// 20 rows of 15 cells under one content view, in a 390×844 window.
std::shared_ptr<platform::UIWindow> gridWindow() {
  auto window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  window->setHidden(false);
  window->setBackgroundColor(UIColor::systemBackground());
  auto content = make<UIView>(CGRect{0, 0, 390, 844});
  window->addSubview(content);
  for (int row = 0; row < 20; ++row) {
    auto line = make<UIView>(CGRect{0, row * 42.0, 390, 40});
    for (int column = 0; column < 15; ++column) {
      auto cell = make<UIView>(CGRect{column * 26.0, 0, 24, 40});
      cell->setBackgroundColor(UIColor::systemBlue());
      cell->layer()->setCornerRadius(4);
      line->addSubview(cell);
    }
    content->addSubview(line);
  }
  platform::UIUpdateCycle::commit();
  return window;
}

void BM_CommitAfterOneSizeChange(benchmark::State& state) {
  const auto window = gridWindow();
  const auto& cell = window->subviews()[0]->subviews()[5]->subviews()[7];
  double width = 24;
  for (auto _ : state) {
    width = width == 24 ? 23 : 24;
    cell->setFrame({cell->frame().origin, {width, 40}});
    platform::UIUpdateCycle::commit();
  }
}
BENCHMARK(BM_CommitAfterOneSizeChange)->Unit(benchmark::kMicrosecond);

void BM_RenderWindowAt3x(benchmark::State& state) {
  const auto window = gridWindow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ViewRenderer::render(*window, 3));
  }
}
BENCHMARK(BM_RenderWindowAt3x)->Unit(benchmark::kMillisecond);

}  // namespace
