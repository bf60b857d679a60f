#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UIView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The placeholder a screen shows when its content failed to load: a cat
// (with wires in the theme colour drawn over it), "Oh, the mistake came
// out", a line asking to check later and a "Try again" button that runs the
// reload action. Compact, the picture is 75 × 58; otherwise 155 × 122. A
// dimming overlay behind it shows only when it blocks its superview. Made by
// `make<CatErrorView>(compact, reloadAction)`; main thread only.
class CatErrorView : public platform::UIView {
public:
  using ReloadAction = std::function<void()>;

  CatErrorView(bool compact, ReloadAction reloadAction)
      : UIView(platform::CGRect::zero()), compact_(compact), reloadAction_(std::move(reloadAction)) {}

  // Runs the reload action, if there is one.
  void reloadClicked(platform::UIControl& sender);

  bool isBlockingSuperview() const { return isBlockingSuperview_; }
  void setIsBlockingSuperview(bool blocking) { isBlockingSuperview_ = blocking; }

  const std::shared_ptr<platform::UIStackView>& stackView() const { return stackView_; }
  const std::shared_ptr<platform::UIImageView>& imageUIView() const { return imageUIView_; }
  const std::shared_ptr<platform::UIImageView>& wiresImageView() const { return wiresImageView_; }
  const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::UILabel>& subtitleLabel() const { return subtitleLabel_; }
  const std::shared_ptr<platform::UIButton>& reloadButton() const { return reloadButton_; }
  const std::shared_ptr<platform::UIView>& overlayView() const { return overlayView_; }

protected:
  void didInit() override;

private:
  void makeSubviews();
  void setupLayout();

  bool compact_;
  ReloadAction reloadAction_;
  std::shared_ptr<platform::UIStackView> stackView_;
  std::shared_ptr<platform::UIImageView> imageUIView_;
  std::shared_ptr<platform::UIImageView> wiresImageView_;
  std::shared_ptr<platform::UILabel> titleLabel_;
  std::shared_ptr<platform::UILabel> subtitleLabel_;
  std::shared_ptr<platform::UIButton> reloadButton_;
  std::shared_ptr<platform::UIView> overlayView_;
  bool isBlockingSuperview_ = false;
};

}  // namespace morvik
