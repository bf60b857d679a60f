/*
 * Records and restores the colour of a table header's or footer's background view, beside the
 * common view record under a file-local key. Prepare touches only that background view, with no
 * transition. Recover restores the common look first and then the background view's colour inside
 * the transition.
 */
#include "skeleton/state/RecoverableTableViewHeaderFooterViewState.h"

#include <optional>

#include "skeleton/state/RecoverableViewState.h"
#include "skeleton/state/SkeletonTransition.h"

namespace morvik {

using platform::UITableViewHeaderFooterView;
using platform::UIView;

namespace {

const char recoverableTableViewHeaderFooterViewStateKey = 0;

}  // namespace

void RecoverableTableViewHeaderFooterViewState::save(UITableViewHeaderFooterView& view) {
  RecoverableViewState::save(view);
  const auto& background = view.backgroundView();
  // A header or footer with no background view at save time records no colour.
  view.setAssociatedObject(
      &recoverableTableViewHeaderFooterViewStateKey,
      std::optional(RecoverableTableViewHeaderFooterViewState{background ? background->backgroundColor() : nullptr}));
}

void RecoverableTableViewHeaderFooterViewState::prepare(UITableViewHeaderFooterView& view) {
  if (const auto& background = view.backgroundView()) {
    background->setBackgroundColor(platform::UIColor::clear());
  }
  RecoverableViewState::switchOffInteraction(view);
}

void RecoverableTableViewHeaderFooterViewState::recover(UITableViewHeaderFooterView& view, bool forced) {
  RecoverableViewState::recover(view, forced);
  const auto saved = view.associatedObject<std::optional<RecoverableTableViewHeaderFooterViewState>>(
      &recoverableTableViewHeaderFooterViewStateKey);
  SkeletonTransition::run(view, [&saved](UIView& shown) {
    if (const auto& background = static_cast<UITableViewHeaderFooterView&>(shown).backgroundView()) {
      // With no background view at recover time nothing is set. Otherwise, a missing record also
      // sets the colour to none.
      background->setBackgroundColor(saved ? saved->backgroundViewColor : nullptr);
    }
  });
}

}  // namespace morvik
