#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The user's round avatar: the initials in the theme colour, or the default
// figure tinted in it when there are none, replaced by the user's picture
// once it loads from its address (a failed load leaves them in place).
// Made by `make<UserAvatarView>(model)`; an owner that assigns a new model
// calls `configure`. Main thread only.
class UserAvatarView : public platform::UIView {
public:
  struct AvatarModel {
    std::optional<std::string> iconUrl;
    std::optional<std::string> initials;
    // The side, in points.
    platform::CGFloat size = 0;
  };

  explicit UserAvatarView(AvatarModel model) : UIView(platform::CGRect::zero()), model_(std::move(model)) {}

  const AvatarModel& model() const { return model_; }
  void setModel(AvatarModel model) { model_ = std::move(model); }
  // Shows the model: initials or the default figure at once, the picture
  // when it arrives. A reused view forgets the picture of its previous model
  // first, and an answer for a previous model is dropped.
  void configure();

  const std::shared_ptr<platform::UIImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<platform::UILabel>& initialsLabel() const { return initialsLabel_; }
  const std::shared_ptr<platform::UIView>& overlayView() const { return overlayView_; }

protected:
  void didInit() override;

private:
  void setupLayout();
  // The side of the picture inside: 0.38 of the avatar's.
  platform::CGFloat pictureSide() const { return model_.size * 0.38; }

  std::shared_ptr<platform::UIImageView> avatarImageView_;
  std::shared_ptr<platform::UILabel> initialsLabel_;
  std::shared_ptr<platform::UIView> overlayView_;
  std::shared_ptr<platform::NSLayoutConstraint> pictureWidthConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> pictureHeightConstraint_;
  AvatarModel model_;
  // Counts the configurations, so an answer knows whether it is still wanted.
  std::uint64_t configuration_ = 0;
};

}  // namespace morvik
