#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSParagraphStyle.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {

// A scroll view showing a block of text wrapped at the view's width, inset 8
// points at the top and bottom and 5 at the sides, read from the top and
// scrolled by the content offset; its content size is the text's, brought up
// to date when it lays out. Text and attributed
// text are kept as the label keeps them (UILabel.h): setting one says which
// was set. Without a font it draws in the system font of 12 points, without a
// text colour in black. Not editable: nothing here types. Main thread only.
class MORVIK_PLATFORM_EXPORT UITextView : public UIScrollView {
public:
  using UIScrollView::UIScrollView;

  static constexpr UIEdgeInsets textContainerInset() { return {8, 5, 8, 5}; }

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text);
  const std::shared_ptr<NSAttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::shared_ptr<NSAttributedString> attributedText);
  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font) {
    font_ = std::move(font);
    setNeedsLayout();
  }
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }

  void layoutSubviews() override;
  void draw(const CGRect& rect) const override;

private:
  // The text, font and colour shown, laid out within the insets at the view's width.
  TextParagraph paragraph(const std::shared_ptr<UIFont>& font) const;
  std::shared_ptr<UIFont> shownFont() const;

  std::optional<std::string> text_;
  std::shared_ptr<NSAttributedString> attributedText_;
  std::shared_ptr<UIFont> font_;
  std::shared_ptr<UIColor> textColor_;
  NSTextAlignment textAlignment_ = NSTextAlignment::natural;
};

}  // namespace platform
