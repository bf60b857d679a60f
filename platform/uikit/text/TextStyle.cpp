/*
 * Resolves what a text is drawn with. Font and color come from the attributed string's attributes
 * at offset 0, falling back to the given defaults. Natural alignment becomes left or right by the
 * view's layout direction, and the pixel scale comes from the view's traits or else the main
 * screen.
 */
#include "platform/uikit/text/TextStyle.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

namespace platform {

std::shared_ptr<UIFont> textFont(const std::shared_ptr<NSAttributedString>& attributed,
                                 const std::shared_ptr<UIFont>& font) {
  // Only the attributes at offset 0 are read, so a font set on later characters alone is not seen.
  // A null string or a null font there yields `font`.
  auto own = attributed ? attributed->attributes(0).font : nullptr;
  return own ? own : font;
}

std::shared_ptr<UIColor> textColor(const std::shared_ptr<NSAttributedString>& attributed,
                                   const std::shared_ptr<UIColor>& color) {
  auto own = attributed ? attributed->attributes(0).foregroundColor : nullptr;
  return own ? own : color;
}

NSTextAlignment resolvedAlignment(const UIView& view, NSTextAlignment alignment) {
  if (alignment != NSTextAlignment::natural) {
    return alignment;
  }
  return view.effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft
             ? NSTextAlignment::right
             : NSTextAlignment::left;
}

CGFloat pixelScale(const UIView& view) {
  const CGFloat scale = view.traitCollection().displayScale;
  // A display scale of zero or less falls back to the main screen's scale.
  return scale > 0 ? scale : UIScreen::main()->scale();
}

}  // namespace platform
