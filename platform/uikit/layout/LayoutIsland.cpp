#include "platform/uikit/layout/LayoutIsland.h"

#include <utility>

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/LayoutEngine.h"

namespace platform {

LayoutIsland::LayoutIsland(UIView& root) : root_(root), engine_(LayoutEngine::makeIsland(root)) {}

LayoutIsland::~LayoutIsland() = default;

void LayoutIsland::noteConstantEdit(const std::shared_ptr<NSLayoutConstraint>& constraint) {
  pendingEdits_.push_back(constraint);
}

bool LayoutIsland::refresh() {
  if (!needsRefresh()) {
    return solvableApart_;
  }
  const auto edits = std::exchange(pendingEdits_, {});
  const bool structural = std::exchange(needsUpdate_, false);
  if (structural || !engine_->applyConstantEdits(edits)) {
    engine_->update();
  }
  solvableApart_ = engine_->isSolvableApart();
  return solvableApart_;
}

const LayoutIsland::Measurement& LayoutIsland::measure(CGFloat width, LayoutEngine* layingOut) {
  const CGFloat restingHeight = root_.bounds().size.height;
  // An inside that decides the height does not rest on the root's: once the
  // engine above has given the root the measured height, the measurement
  // stands.
  const bool kept = measured_ && measured_->width == width && measuredChanges_ == engine_->changeCount() &&
                    (measured_->exact || measuredRestingHeight_ == restingHeight);
  if (!kept) {
    measured_ = engine_->measureIsland(width, layingOut);
    measuredWidthFree_.reset();
    measuredChanges_ = engine_->changeCount();
    measuredRestingHeight_ = restingHeight;
    last_ = measured_;
    ahead_.reset();
    // Only an inside that decides its height gets it from the engine above
    // as measured; the root's place is the one guess, mostly right when a
    // window is laid out again.
    if (layingOut != nullptr && lastOrigin_ && measured_->exact) {
      const bool moved = engine_->layOutIslandAhead(*lastOrigin_, *layingOut);
      ahead_ = Placement{*lastOrigin_, width, engine_->changeCount(), moved};
    }
  }
  return *measured_;
}

bool LayoutIsland::widthFree() {
  if (!measuredWidthFree_) {
    measuredWidthFree_ = measured_ && measured_->mayTakeAnyWidth &&
                         (measured_->breaksNothing || engine_->takesAnyWidth(measured_->width));
  }
  return *measuredWidthFree_;
}

bool LayoutIsland::layOut(CGPoint origin, CGFloat width, std::vector<std::shared_ptr<UIView>>* resized) {
  measure(width);
  const auto ahead = std::exchange(ahead_, std::nullopt);
  lastOrigin_ = origin;
  if (ahead && ahead->origin == origin && ahead->width == width && ahead->changes == engine_->changeCount()) {
    return ahead->moved;
  }
  return engine_->layOutIsland(origin, resized);
}

}  // namespace platform
