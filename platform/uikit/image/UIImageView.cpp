/*
 * Places and draws an image view's image. contentModeRect turns an image size and the view's
 * bounds into the rectangle the bitmap is drawn into. draw takes the image from shownImage, which
 * prefers the highlighted image only while highlighted and when one is set. Intrinsic and fitting
 * sizes follow the main image alone, and only setImage invalidates the intrinsic size; highlight
 * changes do not.
 */
#include "platform/uikit/image/UIImageView.h"

#include <algorithm>

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/image/ImageDrawing.h"

namespace platform {

CGRect contentModeRect(UIViewContentMode mode, CGSize size, const CGRect& bounds) {
  const CGFloat width = bounds.width();
  const CGFloat height = bounds.height();
  // A zero or negative size would divide by zero in the aspect modes, so such content simply fills
  // the bounds.
  if (size.width <= 0 || size.height <= 0) {
    return bounds;
  }
  switch (mode) {
    case UIViewContentMode::scaleToFill:
    case UIViewContentMode::redraw:
      return bounds;
    case UIViewContentMode::scaleAspectFit:
    case UIViewContentMode::scaleAspectFill: {
      // Example: a 100×50 image in 200×200 bounds. Fit is min(2, 4) = 2, giving 200×100 at y + 50;
      // fill is max = 4, giving 400×200 at x − 100, overhanging both sides.
      const CGFloat fit = std::min(width / size.width, height / size.height);
      const CGFloat fill = std::max(width / size.width, height / size.height);
      const CGFloat factor = mode == UIViewContentMode::scaleAspectFit ? fit : fill;
      size = {size.width * factor, size.height * factor};
      return {bounds.minX() + (width - size.width) / 2, bounds.minY() + (height - size.height) / 2, size.width,
              size.height};
    }
    default:
      break;
  }
  // The unscaled content against an edge, a corner or the centre.
  CGFloat x = bounds.minX() + (width - size.width) / 2;
  CGFloat y = bounds.minY() + (height - size.height) / 2;
  // Each switch moves one axis only, so top keeps x centred and left keeps y centred. Content
  // larger than the bounds gets a negative offset and overhangs, since nothing here clamps.
  switch (mode) {
    case UIViewContentMode::left:
    case UIViewContentMode::topLeft:
    case UIViewContentMode::bottomLeft:
      x = bounds.minX();
      break;
    case UIViewContentMode::right:
    case UIViewContentMode::topRight:
    case UIViewContentMode::bottomRight:
      x = bounds.maxX() - size.width;
      break;
    default:
      break;
  }
  switch (mode) {
    case UIViewContentMode::top:
    case UIViewContentMode::topLeft:
    case UIViewContentMode::topRight:
      y = bounds.minY();
      break;
    case UIViewContentMode::bottom:
    case UIViewContentMode::bottomLeft:
    case UIViewContentMode::bottomRight:
      y = bounds.maxY() - size.height;
      break;
    default:
      break;
  }
  return {x, y, size.width, size.height};
}

UIImageView::UIImageView(const std::shared_ptr<UIImage>& image)
    : UIView(CGRect{CGPoint::zero(), image ? image->size() : CGSize::zero()}), image_(image) {}

void UIImageView::didInit() {
  UIView::didInit();
  // Runs after the view is set up, so callers can still enable interaction afterwards.
  setUserInteractionEnabled(false);
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
  image_ = std::move(image);
  // Only image_ feeds intrinsicContentSize, so the highlighted image's setter has nothing to
  // invalidate.
  invalidateIntrinsicContentSize();
}

void UIImageView::setHighlightedImage(std::shared_ptr<UIImage> image) { highlightedImage_ = std::move(image); }

void UIImageView::setHighlighted(bool highlighted) { highlighted_ = highlighted; }

const std::shared_ptr<UIImage>& UIImageView::shownImage() const {
  return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

CGSize UIImageView::intrinsicContentSize() const {
  return image_ ? image_->size() : CGSize{noIntrinsicMetric, noIntrinsicMetric};
}

CGSize UIImageView::sizeThatFits(CGSize size) const { return image_ ? image_->size() : UIView::sizeThatFits(size); }

void UIImageView::draw(const CGRect&) const {
  const auto& image = shownImage();
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!image || context == nullptr) {
    return;
  }
  std::shared_ptr<UIColor> mask = image->tintColor();
  // The image's own tint wins. The view's tint applies only to alwaysTemplate images without one;
  // automatic and alwaysOriginal images without a tint draw as they are.
  if (!mask && image->renderingMode() == UIImageRenderingMode::alwaysTemplate) {
    mask = tintColor();
  }
  // The rectangle comes from the shown image's own size, so a highlighted image of another size is
  // placed by its size, not the main image's.
  drawBitmap(image->bitmap(), contentModeRect(contentMode(), image->size(), bounds()), *context,
             mask ? mask->cgColor() : CGColorRef());
}

}  // namespace platform
