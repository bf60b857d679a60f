#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"

namespace platform {

class LayoutEngine;
class NSLayoutConstraint;
class UIView;

// The inside of a view whose subtree no active constraint reaches into from
// outside: its own constraint system, which every engine that meets the view
// (its tree's, a fitting engine's, an enclosing island's) treats as a leaf
// whose height follows its width, the way a wrapping label's does.
//
// The island is measured at a width: its engine solves the inside with the
// root's width pulled there just above the fitting level and reports the
// height the inside gives it, and whether that measurement is exact: the
// inside decides the height there (no height within that cost is free), and
// takes the width at no cost above the fitting level, or the engine above
// fixes the width with required constraints. Only then may an engine
// pin the height as required and solve the inside apart, or where the
// engine fixes the height itself (a root that keeps its frame by its
// autoresizing mask) and the inside keeps its required constraints at the
// measured height; otherwise it takes the inside into its own system. Measurements are kept until what the
// engine solves changes, another width is asked for or the root's height
// (where an inside that does not decide it rests) changes. Kept on the root view; main thread
// only.
class LayoutIsland {
public:
  struct Measurement {
    CGFloat width = 0;
    CGFloat height = 0;
    // The inside decides the height, and the solution keeps it. Not asked
    // (false, as is widthFree) of a root that keeps its size by its
    // autoresizing mask: the engine above fixes that size itself.
    bool exact = false;
    // The solution keeps every required constraint of the inside, whether
    // or not the inside decides the height.
    bool keepsRequired = false;
    // The inside took the width, and sizes the root itself (not its mask):
    // only then may it take any width for free (widthFree()).
    bool mayTakeAnyWidth = false;
    // Of those, one that breaks nothing above the fitting level at this
    // width, which then takes any width for free.
    bool breaksNothing = false;
  };

  explicit LayoutIsland(UIView& root);
  ~LayoutIsland();
  LayoutIsland(const LayoutIsland&) = delete;
  LayoutIsland& operator=(const LayoutIsland&) = delete;

  // Something inside changed that the engine must take from the tree.
  void setNeedsUpdate() { needsUpdate_ = true; }
  // A constant of a constraint inside changed.
  void noteConstantEdit(const std::shared_ptr<NSLayoutConstraint>& constraint);
  bool needsRefresh() const { return needsUpdate_ || !pendingEdits_.empty(); }

  // Brings the engine in step with the inside. False when the inside cannot
  // be solved apart at all (a constraint inside depends on where the root is).
  bool refresh();
  // `layingOut`: the engine that lays the tree out, when the measurement is
  // part of that (not of a fitting size). A new measurement of an inside
  // that decides its height then lays the inside out at once, while what it
  // solved is still in the caches, at the origin the last layOut gave, as
  // if from that engine's applyFrames; layOut at the same origin and width
  // keeps it. Those frames stand where the pass goes no further (the
  // engine above merges the island, or finds its own solution broken).
  const Measurement& measure(CGFloat width, LayoutEngine* layingOut = nullptr);
  // Whether the inside, as last measured, would break nothing less at
  // another width: without it, the measurement holds only where the engine
  // above fixes the width itself. Probed when first asked, as the engine
  // above mostly fixes the width and never asks.
  bool widthFree();
  // The last measurement, kept across changes inside as a first guess.
  const std::optional<Measurement>& lastMeasurement() const { return last_; }
  // Lays the inside out with the root's top-left corner at `origin` in the
  // layout space of the engine above, at `width`. True when a frame changed;
  // the views whose width changed are added to `resized` when given.
  bool layOut(CGPoint origin, CGFloat width, std::vector<std::shared_ptr<UIView>>* resized);

  LayoutEngine& engine() { return *engine_; }

private:
  UIView& root_;  // owns the island
  std::unique_ptr<LayoutEngine> engine_;
  bool needsUpdate_ = true;
  bool solvableApart_ = false;
  std::vector<std::weak_ptr<NSLayoutConstraint>> pendingEdits_;
  std::optional<Measurement> measured_;
  std::optional<bool> measuredWidthFree_;
  std::uint64_t measuredChanges_ = 0;  // the engine's change count when measured
  CGFloat measuredRestingHeight_ = 0;  // the root's height when measured
  std::optional<Measurement> last_;
  // Where layOut last put the root's corner, and a layout made ahead of it.
  struct Placement {
    CGPoint origin;
    CGFloat width = 0;
    std::uint64_t changes = 0;  // the engine's change count when laid out
    bool moved = false;
  };
  std::optional<CGPoint> lastOrigin_;
  std::optional<Placement> ahead_;
};

}  // namespace platform
