/*
 * Builds and refreshes the avatar. `didInit` creates a tinted plate, a picture view and an
 * initials label, calls `configure`, and then lays them out. `configure` shows either the initials
 * or the tinted default figure at once, and starts loading the model's picture if it has one. Each
 * call raises a counter, and a loaded picture is used only if the counter has not moved since its
 * request, so an answer meant for an earlier model is dropped.
 */
#include "kit/state/UserAvatarView.h"

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "kit/ImageAsset.h"
#include "kit/SharedImageLoading.h"
#include "kit/ViewLayoutHelpers.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

// The radius is fixed and does not follow `model_.size`.
constexpr platform::CGFloat kCornerRadius = 24;
// Handed to the image loader as its timeout for each request.
constexpr double kPictureTimeout = 5.0;

}  // namespace

void UserAvatarView::didInit() {
  UIView::didInit();
  avatarImageView_ = platform::make<platform::UIImageView>();
  avatarImageView_->setBackgroundColor(platform::UIColor::clear());
  initialsLabel_ = platform::make<platform::UILabel>();
  initialsLabel_->setTextColor(Palette::themeColor());
  initialsLabel_->setTextAlignment(platform::NSTextAlignment::center);
  initialsLabel_->setBackgroundColor(platform::UIColor::clear());
  overlayView_ = platform::make<platform::UIView>();
  overlayView_->setBackgroundColor(Palette::themeColor()->withAlphaComponent(0.1));

  setBackgroundColor(Palette::cardBackground());
  layer()->setCornerRadius(kCornerRadius);
  setClipsToBounds(true);
  configure();
  setupLayout();
}

void UserAvatarView::configure() {
  // This call's token. A later `configure` makes it stale before its answer arrives.
  const std::uint64_t configuration = ++configuration_;
  // Clears the previous model's picture, so a reused view never shows it.
  avatarImageView_->setImage(nullptr);
  // A new model may bring a new size (before layout there is nothing to follow it).
  if (pictureWidthConstraint_) {
    // The constraints exist only after `setupLayout`. In `didInit`, `configure` runs before it, so
    // the first call skips this and `setupLayout` applies the size itself. For a size of 48 the
    // side is 18.24.
    pictureWidthConstraint_->setConstant(pictureSide());
    pictureHeightConstraint_->setConstant(pictureSide());
  }
  if (model_.iconUrl) {
    // A weak reference, so a pending load does not keep a removed view alive.
    const auto weakSelf = std::weak_ptr<UserAvatarView>(platform::sharedFrom(this));
    SharedImageLoading::loadImage(*model_.iconUrl, kPictureTimeout,
                                  [weakSelf, configuration](SharedImageLoading::ImageResult result) {
                                    const auto self = weakSelf.lock();
                                    // The answer is dropped if the view is gone, the load failed,
                                    // or the model changed since the request.
                                    if (!self || !result || self->configuration_ != configuration) {
                                      return;
                                    }
                                    // The loaded picture replaces whichever was showing, the
                                    // initials or the default figure.
                                    self->avatarImageView_->setImage(result.value());
                                    self->avatarImageView_->setHidden(false);
                                    self->initialsLabel_->setHidden(true);
                                  });
  }
  if (model_.initials) {
    initialsLabel_->setText(model_.initials);
    // The font scales with the avatar: a size of 48 gives 15.84 points.
    initialsLabel_->setFont(QVSansText::semibold().font(model_.size * 0.33));
    avatarImageView_->setHidden(true);
    initialsLabel_->setHidden(false);
  } else {
    // A template image, so the tint colour set next paints the figure.
    avatarImageView_->setImage(
        ImageAsset::defaultAvatar().image()->withRenderingMode(platform::UIImageRenderingMode::alwaysTemplate));
    avatarImageView_->setTintColor(Palette::themeColor());
    avatarImageView_->setHidden(false);
    initialsLabel_->setHidden(true);
  }
}

void UserAvatarView::setupLayout() {
  // The order of insertion sets the stacking: the tinted plate at the bottom, then the picture,
  // then the initials on top.
  addSubview(overlayView_);
  addSubview(avatarImageView_);
  addSubview(initialsLabel_);
  pinToSuperviewEdges(*overlayView_);
  avatarImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  initialsLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The picture keeps a fixed square side centred in the avatar. The label spans the full width
  // and centres its text.
  pictureWidthConstraint_ = avatarImageView_->widthAnchor()->constraintEqualToConstant(pictureSide());
  pictureHeightConstraint_ = avatarImageView_->heightAnchor()->constraintEqualToConstant(pictureSide());
  platform::NSLayoutConstraint::activateConstraints({
      avatarImageView_->centerXAnchor()->constraintEqualToAnchor(centerXAnchor()),
      avatarImageView_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      pictureWidthConstraint_,
      pictureHeightConstraint_,
      initialsLabel_->centerXAnchor()->constraintEqualToAnchor(centerXAnchor()),
      initialsLabel_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      initialsLabel_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor()),
      initialsLabel_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor()),
  });
}

}  // namespace morvik
