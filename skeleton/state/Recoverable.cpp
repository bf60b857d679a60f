#include "skeleton/state/Recoverable.h"

#include "skeleton/state/RecoverableButtonViewState.h"
#include "skeleton/state/RecoverableImageViewState.h"
#include "skeleton/state/RecoverableLabelState.h"
#include "skeleton/state/RecoverableTableViewHeaderFooterViewState.h"
#include "skeleton/state/RecoverableTextFieldState.h"
#include "skeleton/state/RecoverableTextViewState.h"
#include "skeleton/state/RecoverableViewState.h"

namespace morvik {

using platform::UIView;

namespace {

// Calls the record type of the view's kind, or the common one.
template <typename Call>
void byKind(UIView& view, const Call& call) {
  if (auto* label = dynamic_cast<platform::UILabel*>(&view)) {
    call(RecoverableLabelState{}, *label);
  } else if (auto* textView = dynamic_cast<platform::UITextView*>(&view)) {
    call(RecoverableTextViewState{}, *textView);
  } else if (auto* field = dynamic_cast<platform::UITextField*>(&view)) {
    call(RecoverableTextFieldState{}, *field);
  } else if (auto* imageView = dynamic_cast<platform::UIImageView*>(&view)) {
    call(RecoverableImageViewState{}, *imageView);
  } else if (auto* button = dynamic_cast<platform::UIButton*>(&view)) {
    call(RecoverableButtonViewState{}, *button);
  } else if (auto* headerFooter = dynamic_cast<platform::UITableViewHeaderFooterView*>(&view)) {
    call(RecoverableTableViewHeaderFooterViewState{}, *headerFooter);
  } else {
    call(RecoverableViewState{}, view);
  }
}

}  // namespace

void Recoverable::saveViewState(UIView& view) {
  byKind(view, [](auto record, auto& kind) { decltype(record)::save(kind); });
}

void Recoverable::prepareViewForSkeleton(UIView& view) {
  byKind(view, [](auto record, auto& kind) { decltype(record)::prepare(kind); });
}

void Recoverable::recoverViewState(UIView& view, bool forced) {
  byKind(view, [forced](auto record, auto& kind) { decltype(record)::recover(kind, forced); });
}

}  // namespace morvik
