// UIView's members for constraint-based layout; the rest of UIView is in
// platform/uikit/UIView.cpp.
#include <algorithm>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/AutoresizingShares.h"
#include "platform/uikit/layout/LayoutEngine.h"
#include "platform/uikit/layout/LayoutIsland.h"
#include "platform/uikit/layout/LayoutItem.h"
#include "platform/uikit/layout/LayoutPass.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {
namespace {

// The hugging and compression-resistance arrays are indexed 0 for horizontal and 1 for vertical.
std::size_t axisIndex(UILayoutConstraintAxis axis) { return axis == UILayoutConstraintAxis::horizontal ? 0 : 1; }

UIView& rootOf(UIView& view) { return view.rootView(); }

}  // namespace

// Every island at or above the view holds the change, or holds the island
// that does: each takes it from the tree again (a constant edit, as an edit)
// and is measured again.
void UIView::noteChangeInIslands(const std::shared_ptr<NSLayoutConstraint>* edit) {
  // islandsAbove counts the islands at this view and its ancestors, so the upward walk stops once
  // that many are found rather than always climbing to the root.
  std::size_t remaining = constraintState_.islandsAbove;
  for (UIView* each = this; each != nullptr && remaining > 0; each = each->superview_.lock().get()) {
    if (const auto& island = each->constraintState_.island; !island) {
      continue;
    } else if (edit != nullptr) {
      // A constant edit is forwarded as that one edit; any other change marks the island for a
      // full update.
      island->noteConstantEdit(*edit);
    } else {
      island->setNeedsUpdate();
    }
    --remaining;
  }
}

// A new island at a view lies above every view of its subtree, so each of them, this view
// included, counts one more. The recursion goes as deep as the tree.
void UIView::countNewIslandInSubtree() {
  ++constraintState_.islandsAbove;
  for (const auto& child : subviews_) {
    child->countNewIslandInSubtree();
  }
}

// Only an actual change requests a solve; setAutoresizingMask works the same way.
void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
  if (translates != constraintState_.translatesAutoresizingMask) {
    constraintState_.translatesAutoresizingMask = translates;
    setNeedsConstraintSolve();
  }
}

void UIView::setAutoresizingMask(UIViewAutoresizing mask) {
  if (mask != constraintState_.autoresizingMask) {
    constraintState_.autoresizingMask = mask;
    setNeedsConstraintSolve();
  }
}

// The base view reports no height for any width.
std::optional<CGFloat> UIView::intrinsicContentHeight(CGFloat) const { return std::nullopt; }

void UIView::invalidateIntrinsicContentSize() {
  constraintState_.intrinsicSizeValid = false;
  // Only constraints see intrinsic sizes: a tree laid out by frames alone
  // has nothing to solve again, and would be walked for constraints for nothing.
  if (rootOf(*this).constraintState_.engine) {
    setNeedsConstraintSolve();
  }
}

UILayoutPriority UIView::contentHuggingPriority(UILayoutConstraintAxis axis) const {
  return constraintState_.hugging[axisIndex(axis)];
}

// Goes through invalidateIntrinsicContentSize, so the change requests a solve under the same
// condition as an intrinsic size change: only when the root has an engine.
void UIView::setContentHuggingPriority(UILayoutPriority priority, UILayoutConstraintAxis axis) {
  constraintState_.hugging[axisIndex(axis)] = priority;
  invalidateIntrinsicContentSize();
}

UILayoutPriority UIView::contentCompressionResistancePriority(UILayoutConstraintAxis axis) const {
  return constraintState_.compressionResistance[axisIndex(axis)];
}

void UIView::setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutConstraintAxis axis) {
  constraintState_.compressionResistance[axisIndex(axis)] = priority;
  invalidateIntrinsicContentSize();
}

// The flag marks this view for its updateConstraints, and the solve request also schedules a
// commit.
void UIView::setNeedsUpdateConstraints() {
  constraintState_.needsUpdateConstraints = true;
  setNeedsConstraintSolve();
}

void UIView::updateConstraintsIfNeeded() { LayoutPass::updateConstraints(*this); }

// Both axes default to fittingSizeLevel (50).
CGSize UIView::systemLayoutSizeFitting(CGSize targetSize) {
  return systemLayoutSizeFitting(targetSize, UILayoutPriority::fittingSizeLevel(),
                                 UILayoutPriority::fittingSizeLevel());
}

CGSize UIView::systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontalFittingPriority,
                                       UILayoutPriority verticalFittingPriority) {
  // Pending constraint updates run first so the engine measures the current constraints.
  updateConstraintsIfNeeded();
  return LayoutEngine::fittingSize(*this, targetSize, horizontalFittingPriority, verticalFittingPriority);
}

void UIView::addLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide) {
  if (!guide) {
    return;
  }
  // A guide belongs to one view at a time and is taken from its previous owner first, so adding it
  // again to the same view moves it to the end of the list.
  if (const auto owner = guide->owningView()) {
    owner->removeLayoutGuide(guide);
  }
  constraintState_.guides.push_back(guide);
  guide->setOwningView(sharedFrom(this));
  setNeedsConstraintSolve();
}

void UIView::removeLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide) {
  auto& guides = constraintState_.guides;
  const auto found = std::find(guides.begin(), guides.end(), guide);
  // An unknown guide is ignored and requests no solve.
  if (found == guides.end()) {
    return;
  }
  guides.erase(found);
  guide->setOwningView({});
  setNeedsConstraintSolve();
}

bool UIView::hasAmbiguousLayout() {
  // Without an engine on the root, the answer is false.
  const auto& engine = rootOf(*this).constraintState_.engine;
  return engine && engine->hasAmbiguousLayout(*this);
}

void UIView::didAddSubview(const std::shared_ptr<UIView>&) {}

void UIView::willRemoveSubview(const std::shared_ptr<UIView>&) {}

void UIView::subviewDidChangeHidden(UIView&) {}

// There is no duplicate check here; the early return in setActive keeps a constraint from being
// installed twice.
void UIView::installConstraint(std::shared_ptr<NSLayoutConstraint> constraint) {
  constraintState_.installed.push_back(std::move(constraint));
  setNeedsConstraintSolve();
}

void UIView::uninstallConstraint(const NSLayoutConstraint& constraint) {
  // Every entry that is this constraint is removed, and a solve is requested whether or not one
  // was found.
  std::erase_if(constraintState_.installed, [&](const auto& each) { return each.get() == &constraint; });
  setNeedsConstraintSolve();
}

void UIView::setNeedsConstraintSolve() {
  UIView& root = rootOf(*this);
  // Requests made while the engine is writing frames are dropped, so the frames it assigns do not
  // mark it dirty again.
  if (root.constraintState_.engine && root.constraintState_.engine->isAssigningFrames()) {
    return;
  }
  // Any change other than a constant edit ends the constant-only fast path: the edit list is
  // cleared and the flag is reset.
  noteChangeInIslands(nullptr);
  root.constraintState_.engineDirty = true;
  root.constraintState_.onlyConstantsChanged = false;
  root.constraintState_.editedConstants.clear();
  UIUpdateCycle::setNeedsCommit();
}

void UIView::setNeedsConstantUpdate(const std::shared_ptr<NSLayoutConstraint>& constraint) {
  UIView& root = rootOf(*this);
  auto& state = root.constraintState_;
  if (state.engine && state.engine->isAssigningFrames()) {
    return;
  }
  noteChangeInIslands(&constraint);
  // The fast path holds only while every change since the last engine update was a constant edit.
  // On a clean engine, editing c1 and then c2 records [c1, c2]; a later setNeedsConstraintSolve
  // clears both the flag and the list, and later constant edits go unrecorded because engineDirty
  // is already set.
  if (!state.engineDirty) {
    state.onlyConstantsChanged = true;  // the first change since the engine's update
  }
  if (state.onlyConstantsChanged) {
    state.editedConstants.push_back(constraint);
  }
  state.engineDirty = true;
  UIUpdateCycle::setNeedsCommit();
}

// The platform removes the constraints that tie a view leaving its superview
// to the views it leaves behind.
void UIView::deactivateConstraintsLeavingWith() {
  // Only constraints installed on ancestors can tie the leaving subtree to the views that stay.
  for (auto ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
    // Copied because setActive(false) uninstalls the constraint and erases it from this same list
    // during the loop.
    const auto installed = ancestor->constraintState_.installed;
    for (const auto& constraint : installed) {
      for (const auto* anchor : {constraint->firstAnchor().get(), constraint->secondAnchor().get()}) {
        // A constraint already turned off through its first anchor is skipped for its second.
        if (anchor == nullptr || !constraint->isActive()) {
          continue;
        }
        for (const NSLayoutAnchorTerm& term : anchor->terms()) {
          const auto item = term.item.lock();
          const auto host = item ? LayoutItem::hostView(*item) : nullptr;
          // Any term whose host view isDescendant judges to lie within the leaving view turns the
          // constraint off.
          if (host && host->isDescendant(*this)) {
            constraint->setActive(false);
            break;
          }
        }
      }
    }
  }
}

// Plain autoresizing, for subviews no engine lays out: the engine's own
// autoresizing relations move the others.
void UIView::autoresizeSubviews(CGSize oldSize) {
  const CGSize newSize = bounds().size;
  const auto& engine = rootOf(*this).constraintState_.engine;
  // Iterates a copy of the subviews, so setting frames cannot disturb the list being walked.
  const auto children = subviews_;
  for (const auto& child : children) {
    const UIViewAutoresizing mask = child->autoresizingMask();
    // Skipped: children laid out by constraints, children with no mask, and children the engine
    // already registers.
    if (!child->translatesAutoresizingMaskIntoConstraints() || mask == UIViewAutoresizing::none() ||
        (engine && engine->isRegistered(*child))) {
      continue;
    }
    child->setFrame(autoresizedFrame(child->frame(), mask, oldSize, newSize));
  }
}

}  // namespace platform
