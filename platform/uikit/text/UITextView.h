#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSParagraphStyle.h"

namespace platform {

// A block of text wrapped at the view's width, inset 8 points at the top and
// bottom and 5 at the sides, read from the top and scrolled by the content
// offset (the bounds' origin, as a scroll view's is). Text and attributed
// text are kept as the label keeps them (UILabel.h): setting one says which
// was set. Without a font it draws in the system font of 12 points, without a
// text colour in black. Not editable: nothing here types. Main thread only.
class UITextView : public UIView {
public:
  using UIView::UIView;

  static constexpr UIEdgeInsets textContainerInset() { return {8, 5, 8, 5}; }

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text);
  const std::shared_ptr<NSAttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::shared_ptr<NSAttributedString> attributedText);
  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font) { font_ = std::move(font); }
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  CGPoint contentOffset() const { return bounds().origin; }
  // Moves the bounds' origin at once, animated or not.
  void setContentOffset(CGPoint offset, bool animated);

  void draw(const CGRect& rect) const override;

private:
  std::optional<std::string> text_;
  std::shared_ptr<NSAttributedString> attributedText_;
  std::shared_ptr<UIFont> font_;
  std::shared_ptr<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::natural;
  bool scrollEnabled_ = true;
};

}  // namespace platform
