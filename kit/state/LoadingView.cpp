/*
 * Builds the spinner and its overlay once in didInit and keeps the spinner turning by chaining two
 * linear one-second half-turns, to π and then to 2π, since one animation straight to 2π would
 * start and end at the same transform. isRotating_ keeps didInit, didMoveToWindow and the chain's
 * own restart from starting a second chain. The chain restarts only while the view is still alive
 * and in a window.
 */
#include "kit/state/LoadingView.h"

#include <numbers>
#include <utility>

#include "core/appearance/Palette.h"
#include "kit/ImageAsset.h"
#include "kit/ViewLayoutHelpers.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

constexpr platform::CGFloat kSpinnerSide = 40;
constexpr platform::TimeInterval kHalfTurn = 1.0;

}  // namespace

void LoadingView::didInit() {
  UIView::didInit();
  spinnerImageView_ = platform::make<platform::UIImageView>(ImageAsset::spinner().image());
  overlayView_ = platform::make<platform::UIView>();
  overlayView_->setHidden(true);
  overlayView_->setBackgroundColor(Palette::overlayDim());

  addSubview(overlayView_);
  addSubview(spinnerImageView_);
  // Returns at once unless the view is already in a window; didMoveToWindow starts the turn
  // otherwise.
  rotate();
  // Covers both subviews, which are placed by the constraints below.
  for (const auto& subview : subviews()) {
    subview->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  platform::NSLayoutConstraint::activateConstraints({
      spinnerImageView_->centerXAnchor()->constraintEqualToAnchor(centerXAnchor()),
      spinnerImageView_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      spinnerImageView_->widthAnchor()->constraintEqualToConstant(kSpinnerSide),
      spinnerImageView_->heightAnchor()->constraintEqualToConstant(kSpinnerSide),
  });
  // Overlay fills the whole view, behind the spinner.
  pinToSuperviewEdges(*overlayView_);
}

void LoadingView::setActivityColor(std::shared_ptr<platform::UIColor> color) {
  activityColor_ = std::move(color);
  updateActivityColor();
}

void LoadingView::updateActivityColor() {
  spinnerImageView_->setTintColor(activityColor_);
  if (const auto image = spinnerImageView_->image()) {
    // A colour needs template rendering to take the tint; nil switches back to the image's own
    // colours.
    spinnerImageView_->setImage(image->withRenderingMode(activityColor_
                                                             ? platform::UIImageRenderingMode::alwaysTemplate
                                                             : platform::UIImageRenderingMode::alwaysOriginal));
  }
}

void LoadingView::didMoveToWindow() {
  UIView::didMoveToWindow();
  rotate();
}

void LoadingView::rotate() {
  // Off the screen the turn stops; the view's next window starts it again.
  if (isRotating_ || !window()) {
    return;
  }
  isRotating_ = true;
  // Held weakly so the running chain does not keep a removed view alive; once it is gone the chain
  // ends after the current turn.
  const auto weakSelf = std::weak_ptr<LoadingView>(platform::sharedFrom(this));
  const auto spinner = spinnerImageView_;
  UIView::animate(
      kHalfTurn, 0, platform::UIViewAnimationOptions::curveLinear(),
      [spinner] { spinner->setTransform(platform::CGAffineTransform::rotation(std::numbers::pi)); },
      [weakSelf, spinner](bool) {
        UIView::animate(
            kHalfTurn, 0, platform::UIViewAnimationOptions::curveLinear(),
            [spinner] { spinner->setTransform(platform::CGAffineTransform::rotation(2 * std::numbers::pi)); },
            [weakSelf](bool) {
              if (const auto self = weakSelf.lock()) {
                // Cleared first because rotate returns at once while the flag is set; rotate then
                // stops the chain if the view has left its window.
                self->isRotating_ = false;
                self->rotate();
              }
            });
      });
}

}  // namespace morvik
