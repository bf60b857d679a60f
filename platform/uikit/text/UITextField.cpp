/*
 * Draws a single-line field. The setters only store state; draw picks the text or the placeholder
 * with its font and colour, lays it out once with the shared text engine to learn its height, and
 * draws it centred vertically in the bounds.
 */
#include "platform/uikit/text/UITextField.h"

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/text/TextEngine.h"
#include "platform/uikit/text/TextStyle.h"

namespace platform {

void UITextField::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  // Clearing the attributed text makes draw fall back to the field's own font and colour.
  attributedText_ = nullptr;
}

void UITextField::setAttributedText(std::shared_ptr<NSAttributedString> attributedText) {
  text_ = attributedText ? std::optional<std::string>(attributedText->string()) : std::nullopt;
  attributedText_ = std::move(attributedText);
}

void UITextField::setFont(std::shared_ptr<UIFont> font) { font_ = font ? std::move(font) : UIFont::systemFont(17); }

void UITextField::draw(const CGRect&) const {
  CGContext* context = UIGraphicsGetCurrentContext();
  // Only text_ is checked: setAttributedText copies the attributed string into it, so this covers
  // both setters.
  const bool hasText = text_ && !text_->empty();
  if (context == nullptr || (!hasText && !placeholder_)) {
    return;
  }
  const auto font = textFont(attributedText_, font_);
  // An unset textColor_ means the label colour; the placeholder's grey ignores both the text
  // colour and any attributed colour.
  const auto color = hasText ? platform::textColor(attributedText_, textColor_ ? textColor_ : UIColor::label())
                             : UIColor::withWhite(0, 0.25);
  const TextParagraph paragraph{.text = hasText ? *text_ : *placeholder_,
                                .font = font.get(),
                                .width = bounds().width(),
                                .maximumNumberOfLines = 1,
                                .lineBreakMode = NSLineBreakMode::byTruncatingTail,
                                .alignment = resolvedAlignment(*this, textAlignment_)};
  TextEngine& engine = TextEngine::current();
  const CGFloat height = engine.layout(paragraph).size.height;
  engine.draw(paragraph, {bounds().minX(), bounds().minY() + (bounds().height() - height) / 2}, *color->cgColor(),
              *context);
}

}  // namespace platform
