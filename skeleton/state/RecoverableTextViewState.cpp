/*
 * Records, blanks and restores a text view's attributed text and text colour, under the key shared
 * with labels and text fields. Save writes the common record first. Recover restores the common
 * look before it hands the colour and text to the shared rule in TextRestoring.
 */
#include "skeleton/state/RecoverableTextViewState.h"

#include "skeleton/state/RecoverableTextStateKey.h"
#include "skeleton/state/RecoverableViewState.h"
#include "skeleton/state/SkeletonTransition.h"
#include "skeleton/state/TextRestoring.h"

namespace morvik {

using platform::UIColor;
using platform::UITextView;
using platform::UIView;

void RecoverableTextViewState::save(UITextView& textView) {
  RecoverableViewState::save(textView);
  // The attributed text is recorded even when it is null. On recover, a null one leaves the view's
  // current text in place, and only the colour is set.
  textView.setAssociatedObject(&recoverableTextStateKey, std::optional(RecoverableTextViewState{
                                                             textView.attributedText(), textView.textColor()}));
}

void RecoverableTextViewState::prepare(UITextView& textView) {
  textView.setBackgroundColor(UIColor::clear());
  RecoverableViewState::switchOffInteraction(textView);
  textView.resignFirstResponder();
  SkeletonTransition::run(textView,
                          [](UIView& view) { static_cast<UITextView&>(view).setTextColor(UIColor::clear()); });
}

void RecoverableTextViewState::recover(UITextView& textView, bool forced) {
  RecoverableViewState::recover(textView, forced);
  const auto saved = textView.associatedObject<std::optional<RecoverableTextViewState>>(&recoverableTextStateKey);
  if (!saved) {
    return;
  }
  SkeletonTransition::run(textView, [&saved, forced](UIView& view) {
    restoreTextColorAndAttributedText(static_cast<UITextView&>(view), saved->textColor, saved->attributedText, forced);
  });
}

}  // namespace morvik
