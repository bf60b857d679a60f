#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIImage.h"

namespace platform {

// A view that shows an image placed by its content mode (scale to fill,
// aspect fit, aspect fill, centre, an edge or a corner). A template image,
// and only one, is drawn as its mask in the image's own tint or else the
// view's `tintColor`. When highlighted it shows `highlightedImage` if it has
// one. Its intrinsic size is the image's size in points (none without an
// image). Takes no touches unless told to. Main thread only.
class MORVIK_PLATFORM_EXPORT UIImageView : public UIView {
public:
  using UIView::UIView;
  // `UIImageView(image:)`: framed at the image's size.
  explicit UIImageView(const std::shared_ptr<UIImage>& image);

  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setImage(std::shared_ptr<UIImage> image);
  const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<UIImage> image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  CGSize intrinsicContentSize() const override;
  CGSize sizeThatFits(CGSize size) const override;
  void draw(const CGRect& rect) const override;

protected:
  void didInit() override;

private:
  const std::shared_ptr<UIImage>& shownImage() const;

  std::shared_ptr<UIImage> image_;
  std::shared_ptr<UIImage> highlightedImage_;
  bool highlighted_ = false;
};

// Where content of `size` goes in `bounds` under a content mode.
MORVIK_PLATFORM_EXPORT CGRect contentModeRect(UIViewContentMode mode, CGSize size, const CGRect& bounds);

}  // namespace platform
