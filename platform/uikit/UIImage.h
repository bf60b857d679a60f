#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Data.h"
#include "platform/uikit/render/RenderedImage.h"

namespace platform {

// A decoded picture: the platform's UIImage, here made from PNG or JPEG
// bytes. Immutable; shared by std::shared_ptr between threads.
class UIImage {
public:
  // The largest picture decoded, in pixels: bigger ones are refused rather
  // than held in memory.
  static constexpr long long maximumPixelCount = 64LL * 1024 * 1024;

  // `UIImage(data:scale:)`: nil when the bytes are not a whole PNG or JPEG
  // picture, or one larger than the limit above.
  static std::shared_ptr<UIImage> fromData(const Data& data, CGFloat scale = 1);

  // In points: the pixel size divided by the scale.
  CGSize size() const;
  CGFloat scale() const { return bitmap_.scale(); }
  const RenderedImage& bitmap() const { return bitmap_; }

  explicit UIImage(RenderedImage bitmap) : bitmap_(std::move(bitmap)) {}

private:
  RenderedImage bitmap_;
};

}  // namespace platform
