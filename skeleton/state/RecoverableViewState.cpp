/*
 * Keeps the look that every skeletonised view shares as an associated object on the view. Save
 * writes it; of and recover read it. Each kind-specific state saves and recovers this record
 * before its own part. Recover does nothing for a view that was never saved.
 */
#include "skeleton/state/RecoverableViewState.h"

#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/state/SkeletonTransition.h"

namespace morvik {

using platform::UIColor;
using platform::UIView;

namespace {

const char recoverableViewStateKey = 0;

}  // namespace

std::optional<RecoverableViewState> RecoverableViewState::of(const UIView& view) {
  return view.associatedObject<std::optional<RecoverableViewState>>(&recoverableViewStateKey);
}

void RecoverableViewState::save(UIView& view) {
  view.setAssociatedObject(
      &recoverableViewStateKey,
      std::optional(RecoverableViewState{view.backgroundColor(), view.layer()->cornerRadius(),
                                         view.layer()->masksToBounds(), view.isUserInteractionEnabled()}));
}

void RecoverableViewState::prepare(UIView& view) {
  switchOffInteraction(view);
  SkeletonTransition::run(view, [](UIView& blanked) { blanked.setBackgroundColor(UIColor::clear()); });
}

void RecoverableViewState::recover(UIView& view, bool forced) {
  const auto saved = of(view);
  if (!saved) {
    return;
  }
  SkeletonTransition::run(view, [&saved, forced](UIView& restored) {
    restored.layer()->setCornerRadius(saved->cornerRadius);
    restored.layer()->setMasksToBounds(saved->clipToBounds);
    // Touches come back only for views whose skeleton switched them off, so a view that kept its
    // touches keeps whatever the host set.
    if (SkeletonViewProperties::isUserInteractionDisabledWhenSkeletonIsActive(restored)) {
      restored.setUserInteractionEnabled(saved->isUserInteractionsEnabled);
    }
    // A missing colour does not count as clear, so a view whose background is none after the
    // skeleton keeps it unless forced.
    if (isClear(restored.backgroundColor()) || forced) {
      restored.setBackgroundColor(saved->backgroundColor);
    }
  });
}

void RecoverableViewState::switchOffInteraction(UIView& view) {
  if (SkeletonViewProperties::isUserInteractionDisabledWhenSkeletonIsActive(view)) {
    view.setUserInteractionEnabled(false);
  }
}

bool RecoverableViewState::isClear(const std::shared_ptr<UIColor>& color) {
  return color && color->isEqual(*UIColor::clear());
}

}  // namespace morvik
