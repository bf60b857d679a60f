#pragma once

#include <memory>

#include "platform/uikit/image/UIImage.h"
#include "platform/uikit/image/UIImageView.h"

namespace morvik {

// An image view's image.
struct RecoverableImageViewState {
  std::shared_ptr<platform::UIImage> image;

  static void save(platform::UIImageView& imageView);
  // A clear background and no touches at once; no image in the transition.
  static void prepare(platform::UIImageView& imageView);
  // An image the host set meanwhile stays unless `forced`; otherwise the
  // recorded image comes back (none without a record).
  static void recover(platform::UIImageView& imageView, bool forced);
};

}  // namespace morvik
