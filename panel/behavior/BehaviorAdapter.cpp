/*
 * Resolves each panel motion value from the installed behavior, falling back to the default
 * behavior when there is no behavior or no answer, or when a checked answer is not finite or fails
 * its range. Yes-or-no questions fall back to false.
 */
#include "panel/behavior/BehaviorAdapter.h"

#include <algorithm>
#include <cmath>

namespace morvik {
namespace {

// The answer when it holds a value that `valid` accepts, else the default.
template <typename Valid>
double validOr(std::optional<double> answer, double fallback, Valid valid) {
  // NaN or infinity counts as no answer, as does a value the check rejects.
  return answer && std::isfinite(*answer) && valid(*answer) ? *answer : fallback;
}

bool isDecelerationRate(double rate) { return rate > 0 && rate < 1; }

// The displacement past an anchor for a pull of `overshoot`.
platform::CGFloat giveWay(platform::CGFloat overshoot, platform::CGFloat base) {
  // With base 100, a pull of 100 gives way 100*(1-1/1.55), about 35.5; the result grows with the
  // pull but stays below base.
  return base * (1 - 1 / (overshoot * BehaviorAdapter::rubberBandStiffness / base + 1));
}

}  // namespace

double BehaviorAdapter::springDecelerationRate() const {
  return validOr(behavior_ ? behavior_->springDecelerationRate() : std::nullopt, *defaults_.springDecelerationRate(),
                 isDecelerationRate);
}

double BehaviorAdapter::springResponseTime() const {
  return validOr(behavior_ ? behavior_->springResponseTime() : std::nullopt, *defaults_.springResponseTime(),
                 [](double time) { return time > 0; });
}

double BehaviorAdapter::momentumProjectionRate() const {
  return validOr(behavior_ ? behavior_->momentumProjectionRate() : std::nullopt, *defaults_.momentumProjectionRate(),
                 isDecelerationRate);
}

bool BehaviorAdapter::shouldProjectMomentum(const std::shared_ptr<SheetPanelState>& to) const {
  // Without a behavior or its answer, a fling never passes the neighbouring state.
  return (behavior_ ? behavior_->shouldProjectMomentum(panel_, to) : std::nullopt).value_or(false);
}

double BehaviorAdapter::redirectionalProgress(const std::shared_ptr<SheetPanelState>& from,
                                              const std::shared_ptr<SheetPanelState>& to) const {
  // Every finite answer is taken and then clamped, so an answer of 1.5 gives 1.
  const double progress = validOr(behavior_ ? behavior_->redirectionalProgress(panel_, from, to) : std::nullopt,
                                  *defaults_.redirectionalProgress(panel_, from, to), [](double) { return true; });
  return std::clamp(progress, 0.0, 1.0);
}

bool BehaviorAdapter::allowsRubberBanding(platform::UIRectEdge edge) const {
  return (behavior_ ? behavior_->allowsRubberBanding(edge) : std::nullopt).value_or(false);
}

double BehaviorAdapter::removalInteractionVelocityThreshold() const {
  // This answer is taken as given, with no finiteness or range check.
  return (behavior_ ? behavior_->removalInteractionVelocityThreshold() : std::nullopt)
      .value_or(*defaults_.removalInteractionVelocityThreshold());
}

platform::CGFloat BehaviorAdapter::rubberBanded(platform::CGFloat coordinate, platform::CGFloat lowest,
                                                platform::CGFloat highest, platform::CGFloat base) const {
  // Written negated so that a NaN base also leaves the coordinate unchanged.
  if (!(base > 0)) {
    return coordinate;
  }
  // Example: lowest 50, coordinate 30, base 100; the pull of 20 gives way 100*(1-1/1.11), about
  // 9.9, so the result is about 40.1.
  if (coordinate < lowest && allowsRubberBanding(platform::UIRectEdge::top())) {
    return lowest - giveWay(lowest - coordinate, base);
  }
  if (coordinate > highest && allowsRubberBanding(platform::UIRectEdge::bottom())) {
    return highest + giveWay(coordinate - highest, base);
  }
  return coordinate;
}

}  // namespace morvik
