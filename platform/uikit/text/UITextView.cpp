#include "platform/uikit/text/UITextView.h"

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/text/TextEngine.h"
#include "platform/uikit/text/TextStyle.h"

namespace platform {

void UITextView::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  attributedText_ = nullptr;
}

void UITextView::setAttributedText(std::shared_ptr<NSAttributedString> attributedText) {
  text_ = attributedText ? std::optional<std::string>(attributedText->string()) : std::nullopt;
  attributedText_ = std::move(attributedText);
}

void UITextView::setContentOffset(CGPoint offset, bool) { setBounds({offset, bounds().size}); }

void UITextView::draw(const CGRect&) const {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!text_ || text_->empty() || context == nullptr) {
    return;
  }
  const auto font = textFont(attributedText_, font_ ? font_ : UIFont::systemFont(12));
  const auto color = platform::textColor(attributedText_, textColor_ ? textColor_ : UIColor::black());
  const CGRect box = textContainerInset().inset({CGPoint::zero(), bounds().size});
  TextEngine::current().draw({.text = *text_,
                              .font = font.get(),
                              .width = box.width(),
                              .alignment = resolvedAlignment(*this, textAlignment_)},
                             box.origin, *color->cgColor(), *context);
}

}  // namespace platform
