#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UITextField.h"

namespace morvik {

// A text field's attributed text, text colour and placeholder.
struct RecoverableTextFieldState {
  std::shared_ptr<platform::NSAttributedString> attributedText;
  std::shared_ptr<platform::UIColor> textColor;
  std::optional<std::string> placeholder;

  static void save(platform::UITextField& field);
  // A clear background and no focus at once (a field keeps taking touches);
  // a clear text colour and no placeholder in the transition.
  static void prepare(platform::UITextField& field);
  // Colour and attributed text as for a text view; the placeholder comes
  // back unless the host gave the field one meanwhile and `forced` is false.
  static void recover(platform::UITextField& field, bool forced);
};

}  // namespace morvik
