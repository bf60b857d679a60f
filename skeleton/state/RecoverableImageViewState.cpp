/*
 * Records, blanks and restores an image view's image on top of the common view record. The image
 * is kept as an associated object under the address of a file-local key, beside the common record.
 * Recover restores the common look before it decides on the image.
 */
#include "skeleton/state/RecoverableImageViewState.h"

#include "skeleton/state/RecoverableViewState.h"
#include "skeleton/state/SkeletonTransition.h"

namespace morvik {

using platform::UIImageView;
using platform::UIView;

namespace {

const char recoverableImageViewStateKey = 0;

}  // namespace

void RecoverableImageViewState::save(UIImageView& imageView) {
  RecoverableViewState::save(imageView);
  imageView.setAssociatedObject(&recoverableImageViewStateKey,
                                std::optional(RecoverableImageViewState{imageView.image()}));
}

void RecoverableImageViewState::prepare(UIImageView& imageView) {
  imageView.setBackgroundColor(platform::UIColor::clear());
  RecoverableViewState::switchOffInteraction(imageView);
  SkeletonTransition::run(imageView, [](UIView& view) { static_cast<UIImageView&>(view).setImage(nullptr); });
}

void RecoverableImageViewState::recover(UIImageView& imageView, bool forced) {
  RecoverableViewState::recover(imageView, forced);
  const auto saved =
      imageView.associatedObject<std::optional<RecoverableImageViewState>>(&recoverableImageViewStateKey);
  SkeletonTransition::run(imageView, [&saved, forced](UIView& view) {
    auto& shown = static_cast<UIImageView&>(view);
    // With `forced` false, an image the host set while the skeleton showed stays. With no record,
    // the view ends with no image.
    if (!shown.image() || forced) {
      shown.setImage(saved ? saved->image : nullptr);
    }
  });
}

}  // namespace morvik
