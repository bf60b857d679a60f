#include "platform/webkit/page/WebPageView.h"

#include <cairo.h>

#include "platform/uikit/UIGraphics.h"

namespace platform {

void WebPageView::draw(const CGRect& rect) const {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!page_ || !context) {
    return;
  }
  // Only what the picture's clip lets through is drawn: a long page is not drawn whole.
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(context->cairo(), &left, &top, &right, &bottom);
  const CGRect visible = rect.intersection({{left, top}, {right - left, bottom - top}});
  if (visible.size.width > 0 && visible.size.height > 0) {
    page_->draw(*context, visible);
  }
}

}  // namespace platform
