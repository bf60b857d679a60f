#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UITextView.h"

namespace morvik {

// A text view's attributed text and text colour.
struct RecoverableTextViewState {
  std::shared_ptr<platform::NSAttributedString> attributedText;
  std::shared_ptr<platform::UIColor> textColor;

  static void save(platform::UITextView& textView);
  // A clear background, no touches and no focus at once; a clear text
  // colour in the transition.
  static void prepare(platform::UITextView& textView);
  // Colour and attributed text come back, unless the host gave the view a
  // visible colour meanwhile and `forced` is false.
  static void recover(platform::UITextView& textView, bool forced);
};

}  // namespace morvik
