/*
 * Records, blanks and restores a button's normal-state title on top of the common view record.
 * Save writes both records. Recover restores the common look first and then the title. The title
 * record is an associated object keyed by the address of a file-local constant, so it sits beside
 * the common record without replacing it.
 */
#include "skeleton/state/RecoverableButtonViewState.h"

#include "skeleton/state/RecoverableViewState.h"
#include "skeleton/state/SkeletonTransition.h"

namespace morvik {

using platform::UIButton;
using platform::UIControlState;
using platform::UIView;

namespace {

const char recoverableButtonViewStateKey = 0;

}  // namespace

void RecoverableButtonViewState::save(UIButton& button) {
  RecoverableViewState::save(button);
  // The title is read from the title label's text rather than from the normal-state title, and it
  // is none when there is no title label.
  const auto& titleLabel = button.titleLabel();
  button.setAssociatedObject(&recoverableButtonViewStateKey,
                             std::optional(RecoverableButtonViewState{titleLabel ? titleLabel->text() : std::nullopt}));
}

void RecoverableButtonViewState::prepare(UIButton& button) {
  button.setBackgroundColor(platform::UIColor::clear());
  RecoverableViewState::switchOffInteraction(button);
  SkeletonTransition::run(
      button, [](UIView& view) { static_cast<UIButton&>(view).setTitle(std::nullopt, UIControlState::normal()); });
}

void RecoverableButtonViewState::recover(UIButton& button, bool forced) {
  RecoverableViewState::recover(button, forced);
  const auto saved = button.associatedObject<std::optional<RecoverableButtonViewState>>(&recoverableButtonViewStateKey);
  // `saved` is captured by reference because run calls the block before it returns.
  SkeletonTransition::run(button, [&saved](UIView& view) {
    auto& shown = static_cast<UIButton&>(view);
    if (!shown.title(UIControlState::normal())) {
      shown.setTitle(saved ? saved->title : std::nullopt, UIControlState::normal());
    }
  });
}

}  // namespace morvik
