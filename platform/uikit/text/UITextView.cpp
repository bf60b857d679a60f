/*
 * Shows wrapped text inside a scroll view. The setters mark layout as needed, layoutSubviews
 * measures the paragraph at the inset width and sets the content size from it, and draw renders
 * the same paragraph from the top-left inset. Both build it through paragraph() and shownFont(),
 * so what is measured and what is drawn agree.
 */
#include "platform/uikit/text/UITextView.h"

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/text/TextStyle.h"

namespace platform {

void UITextView::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  attributedText_ = nullptr;
  setNeedsLayout();
}

void UITextView::setAttributedText(std::shared_ptr<NSAttributedString> attributedText) {
  text_ = attributedText ? std::optional<std::string>(attributedText->string()) : std::nullopt;
  attributedText_ = std::move(attributedText);
  setNeedsLayout();
}

std::shared_ptr<UIFont> UITextView::shownFont() const {
  // An attributed text's own font wins; otherwise the view's font, or the 12-point system font
  // when none is set.
  return textFont(attributedText_, font_ ? font_ : UIFont::systemFont(12));
}

TextParagraph UITextView::paragraph(const std::shared_ptr<UIFont>& font) const {
  const UIEdgeInsets inset = textContainerInset();
  return {.text = text_ ? std::string_view(*text_) : std::string_view(),
          .font = font.get(),
          .width = bounds().width() - inset.left - inset.right,
          .alignment = resolvedAlignment(*this, textAlignment_)};
}

void UITextView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  const auto font = shownFont();
  // Absent or empty text measures 0, so the content height is then just the 16 points of top and
  // bottom inset.
  const CGFloat height = text_ && !text_->empty() ? TextEngine::current().layout(paragraph(font)).size.height : 0;
  const UIEdgeInsets inset = textContainerInset();
  setContentSize({bounds().width(), height + inset.top + inset.bottom});
}

void UITextView::draw(const CGRect&) const {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!text_ || text_->empty() || context == nullptr) {
    return;
  }
  const auto font = shownFont();
  const auto color = platform::textColor(attributedText_, textColor_ ? textColor_ : UIColor::label());
  const UIEdgeInsets inset = textContainerInset();
  TextEngine::current().draw(paragraph(font), {inset.left, inset.top}, *color->cgColor(), *context);
}

}  // namespace platform
