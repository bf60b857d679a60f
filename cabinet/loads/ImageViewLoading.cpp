/*
 * Takes one image view through its loading placeholder. The view is first shown under the
 * skeleton. On a later main-queue turn the skeleton comes off, and the picture is either set or,
 * on failure, the view is hidden according to hidesOnFailure.
 */
#include "cabinet/loads/ImageViewLoading.h"

#include <utility>

#include "cabinet/loads/WidgetSkeleton.h"
#include "kit/SharedImageLoading.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {
namespace {

constexpr double kImageTimeout = 5.0;

}  // namespace

void loadImage(const std::shared_ptr<platform::UIImageView>& imageView, const std::optional<std::string>& urlString,
               bool hidesOnFailure, platform::UIImageRenderingMode renderingMode) {
  // Unhidden first, so a view hidden by an earlier failed load can show the skeleton again.
  imageView->setHidden(false);
  showWidgetSkeleton(*imageView);
  std::weak_ptr<platform::UIImageView> weakView = imageView;
  if (!urlString) {
    // Even with no address, the finish waits for a later main-queue turn, so the skeleton is put
    // on and taken off in order.
    platform::DispatchQueue::main()->async([weakView, hidesOnFailure] {
      if (const auto view = weakView.lock()) {
        hideWidgetSkeleton(*view);
        view->setHidden(hidesOnFailure);
      }
    });
    return;
  }
  SharedImageLoading::loadImage(
      *urlString, kImageTimeout, [weakView, hidesOnFailure, renderingMode](SharedImageLoading::ImageResult result) {
        // Checked on the loader's side so no main-queue work is queued for a view that is already
        // gone; the lock below checks again.
        if (weakView.expired()) return;
        platform::DispatchQueue::main()->async([weakView, hidesOnFailure, renderingMode, result = std::move(result)] {
          const auto view = weakView.lock();
          if (!view) return;
          hideWidgetSkeleton(*view);
          // Both the result and its image must be present; a success carrying no image is treated
          // like a failure.
          if (result && result.value()) {
            view->setImage(result.value()->withRenderingMode(renderingMode));
          } else {
            view->setHidden(hidesOnFailure);
          }
        });
      });
}

}  // namespace morvik
