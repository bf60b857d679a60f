#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSParagraphStyle.h"

namespace platform {

// One line of text, centred vertically and cut with "…" at the tail, or its
// placeholder in grey while the text is empty. Text and attributed text are
// kept as the label keeps them (UILabel.h). The system font of 17 points and
// black unless set. Not editable: nothing here types, so giving up the
// keyboard does nothing. Main thread only.
class MORVIK_PLATFORM_EXPORT UITextField : public UIControl {
public:
  using UIControl::UIControl;

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text);
  const std::shared_ptr<NSAttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::shared_ptr<NSAttributedString> attributedText);
  const std::optional<std::string>& placeholder() const { return placeholder_; }
  void setPlaceholder(std::optional<std::string> placeholder) { placeholder_ = std::move(placeholder); }
  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font);
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }

  void draw(const CGRect& rect) const override;

private:
  std::optional<std::string> text_;
  std::shared_ptr<NSAttributedString> attributedText_;
  std::optional<std::string> placeholder_;
  std::shared_ptr<UIFont> font_ = UIFont::systemFont(17);
  std::shared_ptr<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::natural;
};

}  // namespace platform
