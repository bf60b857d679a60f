#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/layout/AddressSet.h"
#include "platform/uikit/layout/FoldingSolver.h"
#include "platform/uikit/layout/LayoutIsland.h"
#include "platform/uikit/layout/LayoutVariables.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UILayoutPriority.h"
#include "platform/uikit/layout/UIViewAutoresizing.h"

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
// use a temporary engine over one view's subtree.
//
// A subview that no active constraint reaches into from outside is an
// island (LayoutIsland): the engine holds it as a leaf whose height its own
// engine measures at the width solved here, pinned by a required face, and
// lays its inside out with that engine once its frame is known. Long chains
// of such views (a stack of rows) then stay sparse in the solver. The engine
// checks each solution against what one solve of the whole tree would give
// above the fitting level: an island whose measurement is not exact, or a
// constraint here left broken above that level that the islands' pinned
// heights may have forced, takes the islands' insides into this engine's own
// system until the next update. Main thread only.
class LayoutEngine {
public:
  explicit LayoutEngine(UIView& root);
  ~LayoutEngine();
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  // The engine of an island's inside (see LayoutIsland).
  static std::unique_ptr<LayoutEngine> makeIsland(UIView& root);
  // Whether engines solve islands apart (the default) or every tree whole,
  // as the yardstick of the decomposition.
  static void setSolvesIslandsApart(bool apart);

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
  // Whether this engine, or the engine of an island in it, lays the item out.
  bool isRegistered(const NSObject& item) const;
  // Whether constraints above the weakest level leave the item's frame open.
  bool hasAmbiguousLayout(const NSObject& item);
  // Whether the last update solved the view's inside apart, as an island.
  bool solvesApart(const UIView& view) const { return islandIndex_.contains(&view); }

  // An island engine: whether its constraints hold wherever its root is.
  bool isSolvableApart() const { return translationInvariant_; }
  // An island engine: whether it holds no constraint, so lays nothing out.
  bool isEmpty() const { return constraints_.empty() && islands_.empty(); }
  // Counts the updates and the edits that changed what the engine solves:
  // a measurement taken at the same count and width still holds.
  std::uint64_t changeCount() const { return changes_; }
  // An island engine: the inside solved with the root's width pulled to
  // `width`; `layingOut` as for LayoutIsland::measure.
  LayoutIsland::Measurement measureIsland(CGFloat width, LayoutEngine* layingOut = nullptr);
  // Probes whether the inside, as the last measurement at `width` left it,
  // would break nothing less at another width (LayoutIsland::widthFree).
  bool takesAnyWidth(CGFloat width);
  // An island engine: frames of the inside, the root's corner at `origin`.
  bool layOutIsland(CGPoint origin, std::vector<std::shared_ptr<UIView>>* resized);
  // The same, written while `layingOut` (the engine laying the tree out)
  // measures: its frames count as that engine's, and the views whose width
  // changed reach its next applyFrames.
  bool layOutIslandAhead(CGPoint origin, LayoutEngine& layingOut);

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
    // root: x, y, width, height (an island's: x, y, the stay on height);
    // autoresizing: x, width, y, height; free: stays on x, y, width,
    // height; safeArea: x, y, width, height.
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

  enum class Role { tree, fitting, island };
  struct IslandEntry {
    UIView* root = nullptr;
    std::shared_ptr<LayoutIsland> island;
    std::optional<solver::ConstraintId> face;
    CGFloat faceHeight = 0;
    bool faceHolds = true;  // false when the system here refused the height
  };

  LayoutEngine(UIView& root, Role role, std::optional<Fitting> fitting);

  // Islands (LayoutEngineIslands.cpp).
  bool isIslandRoot(const UIView& view) const;
  // Brings the islands found in step with their insides; false when one
  // cannot be solved apart, which is then merged (collect the tree again).
  bool refreshIslands(const std::vector<UIView*>& roots);
  // Forgets the islands that are no longer, and pins the new ones' faces.
  void syncIslands(const std::vector<UIView*>& roots);
  void pinFace(IslandEntry& entry, CGFloat height);
  bool decidesHeight();
  // Whether a pull at `level` toward either side of the variable's value
  // moves it; none when the pull cannot go in.
  std::optional<bool> movesUnderProbe(const solver::Variable& variable, double level);
  bool giveWidth(CGFloat width);
  LayoutIsland::Measurement measureInside(CGFloat width);
  void restAtRootHeight();
  bool fixesWidth(const UIView& view);
  bool fixesHeight(const UIView& view) const;
  bool keepsLengthByMask(const UIView& view, UIViewAutoresizing flexible) const;
  bool giveWay(const NSLayoutConstraint* constraint);
  bool widthCostsNothing(CGFloat width, const std::vector<std::pair<double, double>>& errors);
  // Measures every island at its solved width and pins its face, with the
  // heights of views whose height follows their width, until nothing moves.
  void settle();
  // Whether the solution is the whole tree's above the fitting level; the
  // islands that make it not are merged into this engine.
  bool verifyIslands();
  // Whether no break above the fitting level here is forced by the faces.
  bool facesForceNothing();
  void mergeAllIslands();
  bool layOutIslands(std::vector<std::shared_ptr<UIView>>* resized);
  // The island of this engine whose inside holds what is installed on, or
  // hosted by, `view`, if any.
  const IslandEntry* islandHolding(const UIView& view) const;
  void updateOnce();
  // A solved width with the solver's last-bit noise taken off (to a
  // millionth of a point), so that the same width measures once, and a text
  // solved at 299.99999999999989 points wide wraps as at 300.
  static CGFloat snapped(double width);
  static bool isTranslationInvariant(const NSLayoutConstraint& constraint);
  static constexpr int maximumMergeRounds = 4;

  // Gathers the tree into tree_ and treeOrder_, and its island roots, in
  // tree order, into islandRoots_.
  void collectTree();
  bool isInTree(const NSObject& item) const;
  std::vector<std::shared_ptr<NSLayoutConstraint>> collectConstraints(const std::vector<UIView*>& islandRoots);
  void purgeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& desired);
  void refreshItems();
  bool ensureRegistered(NSObject& item);
  void buildInternal(ItemEntry& entry, NSObject& item);
  // What holds an item of each kind where it belongs: the root at its size
  // (or the measured one), a view by its autoresizing mask, a safe-area guide
  // inside its view's insets (a free item only stays where it is).
  void placeRoot(ItemEntry& entry, UIView& view, const LayoutVariables& variables);
  void followAutoresizingMask(ItemEntry& entry, UIView& view, const LayoutVariables& variables,
                              const UIView& container);
  void insetBySafeArea(ItemEntry& entry, const LayoutVariables& variables, const UIView& container);
  void addRequired(ItemEntry& entry, solver::Expression expression);
  ItemKind kindOf(NSObject& item) const;
  void addStays(ItemEntry& entry, const LayoutVariables& variables, const LayoutVariables* container,
                const CGRect& frame);
  void updateStays(ItemEntry& entry, const CGRect& frame);
  // The stays of items registered during an update go in after its
  // constraints: most variables are folded away by then and need none in
  // the solver.
  void addDeferredStays();
  // `edited`: a constraint whose constant the engine edits often.
  solver::ConstraintId addInternal(const solver::Constraint& constraint, bool edited = false);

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
  Role role_;
  std::optional<Fitting> fitting_;
  FoldingSolver solver_;
  AddressSet<UIView> tree_;
  std::vector<UIView*> treeOrder_;
  std::vector<UIView*> islandRoots_;
  // Scratch of one step of an update, kept so that a pass over a large tree
  // allocates nothing once the engine has seen it.
  std::vector<UIView*> pendingViews_;
  AddressSet<UIView> viewsFound_;
  AddressSet<NSLayoutConstraint> constraintsFound_;
  std::vector<IslandEntry> keptIslands_;
  std::unordered_map<const NSObject*, ItemEntry> items_;
  std::vector<const NSObject*> itemOrder_;  // registration order: containers first
  std::unordered_map<const NSLayoutConstraint*, ConstraintEntry> constraints_;
  std::vector<IslandEntry> islands_;                            // in tree order
  std::unordered_map<const UIView*, std::size_t> islandIndex_;  // into islands_
  // Islands whose insides this engine solves itself until its next update.
  std::unordered_set<const UIView*> merged_;
  // Every island merged, those inside them too: the whole tree in one system.
  bool solvesWhole_ = false;
  bool translationInvariant_ = true;
  std::optional<solver::ConstraintId> islandWidth_;  // an island engine's root width, while given
  // An island engine solves with its root at (0, 0), the inside being the
  // same wherever it lies; positions move by where the engine above lays
  // the root out before they are rounded, so frames round as one solve of
  // the whole tree rounds them.
  CGPoint islandOrigin_;
  bool assigningFrames_ = false;
  // The engine laying the tree out, while this one solves for it: a tree
  // engine itself, an island engine while it is measured for one.
  LayoutEngine* layingOut_ = nullptr;
  // Views whose width islands changed laying out ahead (layOutIslandAhead).
  std::vector<std::shared_ptr<UIView>> resizedAhead_;
  std::uint64_t changes_ = 0;
  std::optional<std::vector<const NSObject*>> deferredStays_;  // while updating
  std::optional<std::uint64_t> checkedRevision_;               // the solver's structure revision last found sound
};

}  // namespace platform
