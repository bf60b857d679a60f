#pragma once

namespace platform {

class LayoutEngine;
class UIView;

// The layout pass behind `layoutIfNeeded`: when anything the constraints
// depend on changed, the update-constraints pass (children first), one solve
// of the whole tree by its engine and the frames assigned; then
// `layoutSubviews` top-down for the marked views. Repeated while that
// changed the constraints or intrinsic sizes again; a repeat that moves no
// frame marks nothing, so it ends the loop. After `maximumRounds` the pass
// logs and stops. Main thread only.
class LayoutPass {
public:
  static constexpr int maximumRounds = 100;

  static void layoutIfNeeded(UIView& view);
  // The update-constraints pass over a subtree: `updateConstraints` of the
  // views that asked for it, and their content-size constraints, children first.
  static void updateConstraints(UIView& view);

private:
  static void refreshContentSize(UIView& view);
  // The engine's frames, then the heights of content whose height follows
  // its width where the width moved.
  static void applyFrames(LayoutEngine& engine);
  static bool hasConstraints(const UIView& view);
};

}  // namespace platform
