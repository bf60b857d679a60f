/*
 * Records, blanks and restores a label's text and text colour, together with the temporary
 * skeleton height from LabelSkeletonHeight. Prepare sets that height before it clears the colour.
 * Recover removes the height and reactivates the label's own height constraints before any text
 * decision, so the layout comes back even when the host's text is kept.
 */
#include "skeleton/state/RecoverableLabelState.h"

#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "skeleton/state/RecoverableTextStateKey.h"
#include "skeleton/state/RecoverableViewState.h"
#include "skeleton/state/SkeletonTransition.h"
#include "skeleton/text/LabelSkeletonHeight.h"

namespace morvik {

using platform::UIColor;
using platform::UILabel;
using platform::UIView;

void RecoverableLabelState::save(UILabel& label) {
  RecoverableViewState::save(label);
  RecoverableLabelState state;
  // Attributed text wins, so a label that has both keeps only the attributed form, and recover
  // sets it back through setAttributedText.
  if (label.attributedText()) {
    state.attributedText = label.attributedText();
  } else {
    state.text = label.text();
  }
  state.textColor = label.textColor();
  label.setAssociatedObject(&recoverableTextStateKey, std::optional(std::move(state)));
}

void RecoverableLabelState::prepare(UILabel& label) {
  label.setBackgroundColor(UIColor::clear());
  RecoverableViewState::switchOffInteraction(label);
  label.resignFirstResponder();
  SkeletonTransition::run(label, [](UIView& view) {
    auto& shown = static_cast<UILabel&>(view);
    LabelSkeletonHeight::adjustSkeletonHeight(shown);
    shown.setTextColor(UIColor::clear());
  });
}

void RecoverableLabelState::recover(UILabel& label, bool forced) {
  RecoverableViewState::recover(label, forced);
  const auto saved = label.associatedObject<std::optional<RecoverableLabelState>>(&recoverableTextStateKey);
  // Without a text record, the height constraints stay as prepare left them; the common look has
  // already been restored above.
  if (!saved) {
    return;
  }
  SkeletonTransition::run(label, [&saved, forced](UIView& view) {
    auto& shown = static_cast<UILabel&>(view);
    platform::NSLayoutConstraint::deactivateConstraints(LabelSkeletonHeight::skeletonHeightConstraints(shown));
    LabelSkeletonHeight::restoreBackupHeightConstraints(shown);
    // isClear is false for a missing colour, so a label whose text colour is none keeps its
    // current text unless forced.
    if (!RecoverableViewState::isClear(shown.textColor()) && !forced) {
      return;
    }
    shown.setTextColor(saved->textColor);
    if (saved->attributedText) {
      shown.setAttributedText(saved->attributedText);
    } else {
      shown.setText(saved->text);
    }
  });
}

}  // namespace morvik
