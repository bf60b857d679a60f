#pragma once

namespace platform {

class LayoutEngine;
class UIView;

// The layout pass behind `layoutIfNeeded`: when anything the constraints
// depend on changed, the update-constraints pass (children first), one solve
// of the whole tree by its engine and the frames assigned (a tree that never
// held a constraint of its own has no engine: its frames stand); then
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
  // The same pass; `withContentSizes` false leaves content-size constraints
  // as they are, for a tree laid out by its frames alone.
  static void updateConstraints(UIView& view, bool withContentSizes);
  static void refreshContentSize(UIView& view);
  // The engine's frames, then the heights of content whose height follows
  // its width where the width moved.
  static void applyFrames(LayoutEngine& engine);
  // Whether the subtree holds a constraint other than content-size ones.
  static bool hasConstraints(const UIView& view);
};

}  // namespace platform
