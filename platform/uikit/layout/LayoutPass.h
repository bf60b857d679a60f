#pragma once

namespace platform {

class UIView;

// The layout pass behind `layoutIfNeeded`: the update-constraints pass
// (children first), one solve of the whole tree by its engine, frames
// assigned, then `layoutSubviews` top-down for the marked views; repeated
// while any of that changed the constraints, the intrinsic sizes or marked
// views again. A repeat that moves no frame marks nothing, so it ends the
// loop; after `maximumRounds` the pass logs and stops. Main thread only.
class LayoutPass {
public:
  static constexpr int maximumRounds = 100;

  static void layoutIfNeeded(UIView& view);
  // The update-constraints pass over a subtree: `updateConstraints` of the
  // views that asked for it, and their content-size constraints, children first.
  static void updateConstraints(UIView& view);

private:
  static void refreshContentSize(UIView& view);
  // Content whose height follows its width, after the frames moved.
  static void refreshWidthDependentHeights(UIView& view);
  static bool hasConstraints(const UIView& view);
  static bool needsLayoutAround(const UIView& view);
};

}  // namespace platform
