#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// A label's text and its colour. Exactly one of the texts is kept: the
// attributed one when the label has it, else the plain one (maybe none).
struct RecoverableLabelState {
  std::shared_ptr<platform::NSAttributedString> attributedText;
  std::optional<std::string> text;
  std::shared_ptr<platform::UIColor> textColor;

  static void save(platform::UILabel& label);
  // A clear background, no touches and no focus at once; then, in the
  // transition, the height its lines need and a clear text colour.
  static void prepare(platform::UILabel& label);
  // The temporary height goes and the label's own height constraints come
  // back; the colour and text come back too, unless the host gave the label
  // a visible colour meanwhile and `forced` is false.
  static void recover(platform::UILabel& label, bool forced);
};

}  // namespace morvik
