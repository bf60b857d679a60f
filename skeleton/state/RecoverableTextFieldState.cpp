/*
 * Records, blanks and restores a text field's attributed text, text colour and placeholder, under
 * the key that labels and text views also use. Recover restores the common look, then the colour
 * and text through the shared rule in TextRestoring, then the placeholder.
 */
#include "skeleton/state/RecoverableTextFieldState.h"

#include "skeleton/state/RecoverableTextStateKey.h"
#include "skeleton/state/RecoverableViewState.h"
#include "skeleton/state/SkeletonTransition.h"
#include "skeleton/state/TextRestoring.h"

namespace morvik {

using platform::UIColor;
using platform::UITextField;
using platform::UIView;

void RecoverableTextFieldState::save(UITextField& field) {
  RecoverableViewState::save(field);
  field.setAssociatedObject(
      &recoverableTextStateKey,
      std::optional(RecoverableTextFieldState{field.attributedText(), field.textColor(), field.placeholder()}));
}

void RecoverableTextFieldState::prepare(UITextField& field) {
  field.setBackgroundColor(UIColor::clear());
  field.resignFirstResponder();
  SkeletonTransition::run(field, [](UIView& view) {
    auto& shown = static_cast<UITextField&>(view);
    shown.setTextColor(UIColor::clear());
    shown.setPlaceholder(std::nullopt);
  });
}

void RecoverableTextFieldState::recover(UITextField& field, bool forced) {
  RecoverableViewState::recover(field, forced);
  const auto saved = field.associatedObject<std::optional<RecoverableTextFieldState>>(&recoverableTextStateKey);
  // Without a text record, the colour and placeholder stay as prepare left them: clear and none.
  if (!saved) {
    return;
  }
  SkeletonTransition::run(field, [&saved, forced](UIView& view) {
    auto& shown = static_cast<UITextField&>(view);
    restoreTextColorAndAttributedText(shown, saved->textColor, saved->attributedText, forced);
    // The placeholder is decided on its own, so it can come back even when a visible colour keeps
    // the host's text.
    if (!shown.placeholder() || forced) {
      shown.setPlaceholder(saved->placeholder);
    }
  });
}

}  // namespace morvik
