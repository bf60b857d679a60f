/*
 * Saves, prepares and recovers a view's own appearance around a skeleton by sending each call to
 * the record type that matches the view's class. recordKindOf tests the view with dynamic_cast in
 * a fixed order, and the first match wins. Any other view uses the common record,
 * RecoverableViewState. byKind hands a generic lambda an empty record object, used only for its
 * type, and the view cast to that kind. Each record type must therefore provide static save,
 * prepare and recover taking its own view type.
 */
#include "skeleton/state/Recoverable.h"

#include "skeleton/ViewClass.h"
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

enum class RecordKind { view, label, textView, textField, imageView, button, headerFooter };

// The order matters: a subclass of two listed classes gets the kind of the first test it passes.
RecordKind recordKindOf(const UIView& view) {
  if (dynamic_cast<const platform::UILabel*>(&view) != nullptr) {
    return RecordKind::label;
  }
  if (dynamic_cast<const platform::UITextView*>(&view) != nullptr) {
    return RecordKind::textView;
  }
  if (dynamic_cast<const platform::UITextField*>(&view) != nullptr) {
    return RecordKind::textField;
  }
  if (dynamic_cast<const platform::UIImageView*>(&view) != nullptr) {
    return RecordKind::imageView;
  }
  if (dynamic_cast<const platform::UIButton*>(&view) != nullptr) {
    return RecordKind::button;
  }
  if (dynamic_cast<const platform::UITableViewHeaderFooterView*>(&view) != nullptr) {
    return RecordKind::headerFooter;
  }
  return RecordKind::view;
}

// Calls the record type of the view's kind, or the common one.
template <typename Call>
void byKind(UIView& view, const Call& call) {
  // Every enumerator has a case that returns, so every view reaches exactly one record type.
  switch (viewClass<recordKindOf>(view)) {
    case RecordKind::label:
      // Each static_cast relies on the kind having been found by the dynamic_cast tests in
      // recordKindOf.
      call(RecoverableLabelState{}, static_cast<platform::UILabel&>(view));
      return;
    case RecordKind::textView:
      call(RecoverableTextViewState{}, static_cast<platform::UITextView&>(view));
      return;
    case RecordKind::textField:
      call(RecoverableTextFieldState{}, static_cast<platform::UITextField&>(view));
      return;
    case RecordKind::imageView:
      call(RecoverableImageViewState{}, static_cast<platform::UIImageView&>(view));
      return;
    case RecordKind::button:
      call(RecoverableButtonViewState{}, static_cast<platform::UIButton&>(view));
      return;
    case RecordKind::headerFooter:
      call(RecoverableTableViewHeaderFooterViewState{}, static_cast<platform::UITableViewHeaderFooterView&>(view));
      return;
    case RecordKind::view:
      call(RecoverableViewState{}, view);
      return;
  }
}

}  // namespace

void Recoverable::saveViewState(UIView& view) {
  // The record carries no data; decltype picks the static member of its type.
  byKind(view, [](auto record, auto& kind) { decltype(record)::save(kind); });
}

void Recoverable::prepareViewForSkeleton(UIView& view) {
  byKind(view, [](auto record, auto& kind) { decltype(record)::prepare(kind); });
}

void Recoverable::recoverViewState(UIView& view, bool forced) {
  // `forced` is passed unchanged to the record's recover.
  byKind(view, [forced](auto record, auto& kind) { decltype(record)::recover(kind, forced); });
}

}  // namespace morvik
