#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSParagraphStyle.h"

namespace platform {

class UIView;

// What the text views share in deciding how their text looks.

// The attributed text's own font or colour where it has one, else the view's.
std::shared_ptr<UIFont> textFont(const std::shared_ptr<NSAttributedString>& attributed,
                                 const std::shared_ptr<UIFont>& font);
std::shared_ptr<UIColor> textColor(const std::shared_ptr<NSAttributedString>& attributed,
                                   const std::shared_ptr<UIColor>& color);
// Natural alignment made left or right by the view's layout direction.
NSTextAlignment resolvedAlignment(const UIView& view, NSTextAlignment alignment);
// The pixel scale text sizes round up to: the view's, else the main screen's.
CGFloat pixelScale(const UIView& view);

}  // namespace platform
