// One frame of a panel drag as the platform runs it, against the same frame
// at solver level, interleaved (InterleavedComparison.h):
//
// - ViewFrame: the finger moves (the window delivers the touch; the sheet's
//   pan recognizer sends its action, which sets the sheet's top constraint
//   to where the drag puts it), the commit lays the window out (constraints
//   solved, frames assigned), and a display-link frame runs (its target
//   fades the backdrop by the sheet's place).
// - SolverFrame: the panel's constraint system with the sheet's top set to
//   the same value, every variable read.
//
// Both sweep the sheet's top over 1,000 frames between 62 and 900 points.
// The last line is "frame/solver ratio X"; the goal is at most 20.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/ConstraintSystems.h"
#include "bench/InterleavedComparison.h"
#include "bench/PanelScreen.h"
#include "platform/quartzcore/CADisplayLink.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/touches/UIEvent.h"

namespace {

using platform::CGPoint;
using platform::make;

const std::vector<double>& sheetTops() {
  static const std::vector<double> tops = bench::sweep(62.0, 900.0, 1000);
  return tops;
}

// What a panel does with its drag: the sheet follows the finger, the
// backdrop fades as the sheet rises.
class Drag : public platform::NSObject {
public:
  explicit Drag(bench::PanelViews panel) : panel_(std::move(panel)) {}

  void pan(platform::UIGestureRecognizer& recognizer) {
    auto& pan = static_cast<platform::UIPanGestureRecognizer&>(recognizer);
    if (pan.state() == platform::UIGestureRecognizerState::began) {
      startTop_ = panel_.sheetTop->constant();
    }
    panel_.sheetTop->setConstant(startTop_ + pan.translation(panel_.sheet->superview().get()).y);
  }

  void frame(platform::CADisplayLink&) { panel_.backdrop->setAlpha(0.3 * (1 - panel_.sheet->frame().minY() / 844)); }

private:
  bench::PanelViews panel_;
  double startTop_ = 0;
};

void ViewFrame(benchmark::State& state) {
  const bench::PanelViews panel = bench::panelViews();
  panel.window->setHidden(false);
  const auto drag = make<Drag>(panel);
  panel.sheet->addGestureRecognizer(make<platform::UIPanGestureRecognizer>(drag, &Drag::pan));
  const auto link = make<platform::CADisplayLink>(drag, &Drag::frame);
  link->add(platform::RunLoop::main(), platform::RunLoop::Mode::common);

  // The finger holds the sheet 20 points below its top; the first move begins the pan.
  const double grip = 20;
  const double startTop = panel.sheetTop->constant();
  double time = 0;
  const auto touch = make<platform::UITouch>(panel.window, nullptr, CGPoint{195, startTop + grip}, time);
  panel.window->sendEvent(platform::UIEvent({touch}, time));
  const auto moveTo = [&](double top) {
    time += 1.0 / 120;
    touch->update(platform::UITouchPhase::moved, {195, top + grip}, time);
    panel.window->sendEvent(platform::UIEvent({touch}, time));
    platform::UIUpdateCycle::commit();
    platform::CADisplayLink::stepFrame(1.0 / 120);
  };
  moveTo(startTop + 30);

  std::size_t frame = 0;
  for (auto _ : state) {
    moveTo(sheetTops()[frame++ % sheetTops().size()]);
  }
  // Frames are rounded to pixels.
  if (std::abs(panel.sheet->frame().minY() - sheetTops()[(frame - 1) % sheetTops().size()]) > 0.5) {
    state.SkipWithError("the sheet did not follow the finger");
  }
  link->invalidate();
}
BENCHMARK(ViewFrame)->Unit(benchmark::kMicrosecond);

void SolverFrame(benchmark::State& state) {
  const bench::System system = bench::panel();
  const auto built = bench::build(system);
  std::size_t frame = 0;
  for (auto _ : state) {
    built->solver.setConstant(built->edited, -sheetTops()[frame++ % sheetTops().size()]);
    benchmark::DoNotOptimize(bench::readAll(*built));
  }
}
BENCHMARK(SolverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "ViewFrame", "SolverFrame", "frame/solver");
}
