#include "platform/uikit/text/UILabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/text/TextEngine.h"
#include "platform/uikit/text/TextStyle.h"

namespace platform {

void UILabel::didInit() {
  UIView::didInit();
  setUserInteractionEnabled(false);
}

void UILabel::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  attributedText_ = nullptr;
  contentDidChange();
}

void UILabel::setAttributedText(std::shared_ptr<NSAttributedString> attributedText) {
  text_ = attributedText ? std::optional<std::string>(attributedText->string()) : std::nullopt;
  attributedText_ = std::move(attributedText);
  contentDidChange();
}

void UILabel::setFont(std::shared_ptr<UIFont> font) {
  font_ = font ? std::move(font) : UIFont::systemFont(17);
  contentDidChange();
}

void UILabel::setTextColor(std::shared_ptr<UIColor> color) { textColor_ = color ? std::move(color) : UIColor::label(); }

void UILabel::setNumberOfLines(int lines) {
  numberOfLines_ = lines;
  contentDidChange();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
  lineBreakMode_ = mode;
  contentDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
  preferredMaxLayoutWidth_ = width;
  contentDidChange();
}

void UILabel::contentDidChange() {
  measured_ = {};
  invalidateIntrinsicContentSize();
}

std::string UILabel::shownText() const {
  return attributedText_ ? attributedText_->string() : text_.value_or(std::string());
}

std::shared_ptr<UIFont> UILabel::shownFont() const { return textFont(attributedText_, font_); }

// A layout pass asks for the same sizes several times (the intrinsic size,
// the height at the solved width): the last two are kept until the content
// changes. Text whose unwrapped lines fit the width wraps nowhere, so its
// size there is the unwrapped one; a solved width carries rounding errors,
// and one that falls short of the unwrapped width by less than a text
// engine's unit still holds it.
CGSize UILabel::fittingSize(CGFloat width) const {
  constexpr CGFloat unbounded = std::numeric_limits<CGFloat>::infinity();
  constexpr CGFloat roundingError = 1e-4;
  // No width (a view not laid out yet) wraps nowhere, as does one line.
  if (numberOfLines_ == 1 || width <= 0) {
    width = unbounded;
  }
  const CGFloat scale = pixelScale(*this);
  const std::uint64_t engine = TextEngine::installCount();
  for (const auto& kept : measured_) {
    if (kept && kept->scale == scale && kept->engine == engine &&
        (kept->width == width || (kept->width == unbounded && kept->size.width <= width + roundingError))) {
      return kept->size;
    }
  }
  const CGSize size = measure(width, scale);
  measured_[1] = measured_[0];
  measured_[0] = Measured{width, scale, engine, size};
  return size;
}

CGSize UILabel::measure(CGFloat width, CGFloat scale) const {
  const std::string text = shownText();
  if (text.empty()) {
    return {0, 0};
  }
  const auto font = shownFont();
  const CGSize size = TextEngine::current()
                          .layout({.text = text,
                                   .font = font.get(),
                                   .width = width,
                                   .maximumNumberOfLines = numberOfLines_,
                                   .lineBreakMode = lineBreakMode_})
                          .size;
  return {ceilToPixels(size.width, scale), ceilToPixels(size.height, scale)};
}

CGSize UILabel::intrinsicContentSize() const { return fittingSize(preferredMaxLayoutWidth_); }

std::optional<CGFloat> UILabel::intrinsicContentHeight(CGFloat width) const {
  if (numberOfLines_ == 1 || preferredMaxLayoutWidth_ > 0) {
    return std::nullopt;
  }
  return fittingSize(width).height;
}

CGSize UILabel::sizeThatFits(CGSize size) const { return fittingSize(size.width); }

void UILabel::draw(const CGRect&) const {
  const std::string text = shownText();
  CGContext* context = UIGraphicsGetCurrentContext();
  if (text.empty() || context == nullptr) {
    return;
  }
  const CGRect box = bounds();
  const auto font = shownFont();
  // As many lines as the bounds hold, at least one, within the label's limit.
  const int fitting = std::max(1, static_cast<int>(std::floor(box.height() / font->lineHeight() + 1e-6)));
  TextParagraph paragraph{.text = text,
                          .font = font.get(),
                          .width = box.width(),
                          .maximumNumberOfLines = numberOfLines_ == 0 ? fitting : std::min(numberOfLines_, fitting),
                          .lineBreakMode = lineBreakMode_,
                          .alignment = resolvedAlignment(*this, textAlignment_)};
  TextEngine& engine = TextEngine::current();
  const CGFloat height = engine.layout(paragraph).size.height;
  context->saveGState();
  context->addRect(box);
  context->clip();
  engine.draw(paragraph, {box.minX(), box.minY() + (box.height() - height) / 2},
              *platform::textColor(attributedText_, textColor_)->cgColor(), *context);
  context->restoreGState();
}

}  // namespace platform
