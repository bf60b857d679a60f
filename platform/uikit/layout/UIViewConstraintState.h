#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/uikit/layout/LayoutVariables.h"
#include "platform/uikit/layout/UILayoutPriority.h"
#include "platform/uikit/layout/UIViewAutoresizing.h"

namespace platform {

class LayoutEngine;
class LayoutIsland;
class NSLayoutConstraint;
class UILayoutGuide;

// What a view keeps for constraint-based layout: its variables, the
// constraints installed on it, its sizing priorities and, on the root of a
// tree laid out with constraints, the engine. A part of UIView, read and
// written by the layout classes.
struct MORVIK_PLATFORM_EXPORT UIViewConstraintState {
  LayoutVariables variables;
  // Installed here, in activation order (content-size constraints included).
  std::vector<std::shared_ptr<NSLayoutConstraint>> installed;
  // The engine's content-size constraints: width <= and >= intrinsic, then height.
  std::array<std::shared_ptr<NSLayoutConstraint>, 4> contentSize;
  std::vector<std::shared_ptr<UILayoutGuide>> guides;
  bool translatesAutoresizingMask = true;
  UIViewAutoresizing autoresizingMask;
  // Per axis, horizontal first.
  std::array<UILayoutPriority, 2> hugging{UILayoutPriority::defaultLow(), UILayoutPriority::defaultLow()};
  std::array<UILayoutPriority, 2> compressionResistance{UILayoutPriority::defaultHigh(),
                                                        UILayoutPriority::defaultHigh()};
  // Active constraints installed above this view that reach a view or guide
  // inside it. At zero the view's subtree can be solved as an island.
  std::size_t crossings = 0;
  // The engine of this view's subtree when an engine above solved it as an
  // island; kept across passes and shared by every engine that meets it.
  std::shared_ptr<LayoutIsland> island;
  // The views from here up to the root, this one included, that hold an
  // island: a change here is noted by those, and the walk up ends at the last.
  std::size_t islandsAbove = 0;
  bool needsUpdateConstraints = true;
  bool intrinsicSizeValid = false;
  // On a root: its engine once constraints were solved, and whether
  // anything the engine depends on changed since (a new view has not been
  // through the update-constraints pass yet). When only constants of
  // constraints the engine holds changed, they are listed, and the engine
  // takes them as edits without going over the tree.
  std::shared_ptr<LayoutEngine> engine;
  bool engineDirty = true;
  bool onlyConstantsChanged = false;
  std::vector<std::weak_ptr<NSLayoutConstraint>> editedConstants;
};

}  // namespace platform
