#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/layout/LayoutVariables.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UILayoutPriority.h"
#include "platform/uikit/layout/UIViewAutoresizing.h"
#include "platform/uikit/layout/solver/Solver.h"

namespace platform {

class NSObject;
class UIView;

// The constraint solver of one view tree: it mirrors the tree's active
// constraints into a solver, adds what the tree implies (autoresizing-mask
// relations for views that translate their mask, the safe-area guides'
// insets, a weakest-level pull of every other frame toward where it is, so
// an underdetermined layout stays put), solves and writes the solution back
// as frames rounded to pixels edge by edge; a frame set by hand on a view that
// translates its mask stays as set while the solution keeps it.
//
// `update` diffs the tree against what the solver holds, so a changed
// constant is one cheap edit and only structural changes cost more. A
// required constraint that cannot hold is demoted just below required and
// logged, and the rest is solved; a constraint the solver cannot take at all
// is logged as dropped. Frames are written only from a solution that keeps
// every required constraint: a solution that breaks one (numerical trouble
// in the solver) makes the solver rebuild, and one still broken is logged
// and the frames stay as they were. A tree has one engine, owned by its root
// view (a window, or a detached root laid out on its own); fitting sizes
// use a temporary engine over one view's subtree. Main thread only.
class LayoutEngine {
public:
  explicit LayoutEngine(UIView& root);
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  // The size `view`'s subtree gives it when solved on its own with the
  // view's size pulled to `target` at the given priorities.
  static CGSize fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical);

  // Brings the solver in step with the tree and solves.
  void update();
  // Takes new constants of constraints the engine holds, when nothing else
  // changed; false (nothing done) when one of them is unknown to it.
  bool applyConstantEdits(const std::vector<std::weak_ptr<NSLayoutConstraint>>& edited);
  // Writes the solution into frames and layout guides and marks the
  // superviews of moved views for layout. True when a frame changed. The
  // views whose width changed are added to `resized` when given.
  bool applyFrames(std::vector<std::shared_ptr<UIView>>* resized = nullptr);
  // While frames are being written, frame changes are the engine's own.
  bool isAssigningFrames() const { return assigningFrames_; }
  bool isRegistered(const NSObject& item) const { return items_.contains(&item); }
  // Whether constraints above the weakest level leave the item's frame open.
  bool hasAmbiguousLayout(const NSObject& item);

private:
  struct Fitting {
    CGSize target;
    UILayoutPriority horizontal;
    UILayoutPriority vertical;
  };
  enum class ItemKind { root, autoresizing, free, safeArea };
  struct ItemEntry {
    std::weak_ptr<NSObject> item;
    // Views of the item while it lives, so that frames are written without casts.
    UIView* view = nullptr;
    const LayoutVariables* variables = nullptr;
    ItemKind kind = ItemKind::free;
    const NSObject* container = nullptr;  // identity only
    // root: x, y, width, height; autoresizing: x, width, y, height;
    // free: stays on x, y, width, height; safeArea: x, y, width, height.
    std::vector<solver::ConstraintId> internal;
    CGRect frame;  // views: the frame last seen; free guides: the layout frame
    UIEdgeInsets insets;
    UIViewAutoresizing mask;
  };
  struct ConstraintEntry {
    std::weak_ptr<NSLayoutConstraint> constraint;
    std::optional<solver::ConstraintId> id;
    CGFloat constant = 0;  // the constant the solver holds
    UILayoutPriority priority;
  };

  LayoutEngine(UIView& root, std::optional<Fitting> fitting);

  void collectTree();
  bool isInTree(const NSObject& item) const;
  std::vector<std::shared_ptr<NSLayoutConstraint>> collectConstraints();
  void purgeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& desired);
  void refreshItems();
  bool ensureRegistered(NSObject& item);
  void buildInternal(ItemEntry& entry, NSObject& item);
  void removeInternal(ItemEntry& entry);
  ItemKind kindOf(NSObject& item) const;
  void addStays(ItemEntry& entry, const LayoutVariables& variables, const LayoutVariables* container,
                const CGRect& frame);
  void updateStays(ItemEntry& entry, const CGRect& frame);
  solver::ConstraintId addInternal(const solver::Constraint& constraint);

  std::optional<solver::Constraint> solverConstraint(const NSLayoutConstraint& constraint, double level) const;
  void add(const std::shared_ptr<NSLayoutConstraint>& constraint);
  void refresh(ConstraintEntry& entry, const std::shared_ptr<NSLayoutConstraint>& constraint);
  void logBroken(const NSLayoutConstraint& broken) const;
  void logDropped(const NSLayoutConstraint& dropped, solver::SolverStatus status) const;
  // After an internal error the solver may have let constraints go: those are dropped.
  void forgetLostConstraints();
  // The constraint of the tree the solver finds broken, if it is one of them.
  const NSLayoutConstraint* brokenRequiredConstraint() const;
  // Whether the solution may be applied. The solver checks it (and rebuilds
  // on doubt) after constraints came or went, where its numerical trouble
  // starts, so a drag frame, which only edits constants, costs no check.
  bool solutionKeepsRequiredConstraints();
  // Fitting: heights that follow widths, at the solved widths. True when one changed.
  bool resolveWidthDependentHeights();

  CGRect solvedFrame(const LayoutVariables& variables, const LayoutVariables& container, CGFloat scale) const;
  // Whether the solution, before pixel rounding, is `frame`.
  bool solutionIs(const CGRect& frame, const LayoutVariables& variables, const LayoutVariables& container) const;
  double value(const solver::Variable& variable) const { return solver_.valueOf(variable); }

  UIView& root_;
  std::optional<Fitting> fitting_;
  solver::Solver solver_;
  std::unordered_set<const UIView*> tree_;
  std::vector<UIView*> treeOrder_;
  std::unordered_map<const NSObject*, ItemEntry> items_;
  std::vector<const NSObject*> itemOrder_;  // registration order: containers first
  std::unordered_map<const NSLayoutConstraint*, ConstraintEntry> constraints_;
  bool assigningFrames_ = false;
  std::optional<std::uint64_t> checkedRevision_;  // the solver's structure revision last found sound
};

}  // namespace platform
