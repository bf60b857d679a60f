#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSParagraphStyle.h"

namespace platform {

// A view that shows a read-only text: one line by default, wrapped into
// `numberOfLines` lines (0: as many as the text needs) and truncated with
// "…" at the tail unless told otherwise, centred vertically in its bounds.
//
// `text` and `attributedText` are kept as two states, unlike the platform
// where each derives from the other: setting `text` leaves `attributedText`
// absent, setting `attributedText` sets `text` to its string as well, so
// code can tell which one was set. An attributed text draws in its own font
// and colour where it has them, else the label's.
//
// Sizes (intrinsic, sizeThatFits) come from the process's text engine and
// are rounded up to whole pixels of the view's scale (the screen's outside a
// window). With more than one line and no `preferredMaxLayoutWidth`,
// constraint-based layout asks for the height at the width it solved.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UILabel : public UIView {
public:
  using UIView::UIView;

  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string> text);
  const std::shared_ptr<NSAttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::shared_ptr<NSAttributedString> attributedText);

  // The system font of 17 points unless set; nil puts that back.
  const std::shared_ptr<UIFont>& font() const { return font_; }
  void setFont(std::shared_ptr<UIFont> font);
  // Black unless set; nil puts that back.
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  void setTextColor(std::shared_ptr<UIColor> color);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  NSTextAlignment textAlignment() const { return textAlignment_; }
  void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }
  NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(NSLineBreakMode mode);
  CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(CGFloat width);

  CGSize intrinsicContentSize() const override;
  std::optional<CGFloat> intrinsicContentHeight(CGFloat width) const override;
  // Wrapped at the given width when more than one line is allowed; the
  // height given is not a limit.
  CGSize sizeThatFits(CGSize size) const override;
  void draw(const CGRect& rect) const override;

protected:
  // Labels take no touches unless told to: a tap on a button's title is the button's.
  void didInit() override;

private:
  // The text shown and the font it is measured in.
  std::string shownText() const;
  std::shared_ptr<UIFont> shownFont() const;
  CGSize fittingSize(CGFloat width) const;
  CGSize measure(CGFloat width, CGFloat scale) const;
  void contentDidChange();

  struct Measured {
    CGFloat width;
    CGFloat scale;
    std::uint64_t engine;  // TextEngine::installCount() when measured
    CGSize size;
  };

  std::optional<std::string> text_;
  std::shared_ptr<NSAttributedString> attributedText_;
  std::shared_ptr<UIFont> font_ = UIFont::systemFont(17);
  std::shared_ptr<UIColor> textColor_ = UIColor::label();
  int numberOfLines_ = 1;
  NSTextAlignment textAlignment_ = NSTextAlignment::natural;
  NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
  CGFloat preferredMaxLayoutWidth_ = 0;
  // The last sizes measured for the content, newest first.
  mutable std::array<std::optional<Measured>, 2> measured_;
};

}  // namespace platform
