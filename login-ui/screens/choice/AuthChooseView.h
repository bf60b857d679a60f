#pragma once

#include <memory>
#include <string>

#include "login-ui/screens/choice/AuthChooseViewProtocol.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The choice sheet's content: a picture header (background, logo, the
// half-figure, a close button) over the question, a description naming the
// partner, and the two answers, continue in the banking application or log
// in by phone. It has no height of its own: its constraints and texts give
// it one, and its main container may pass its bottom by the key window's
// bottom inset. Taps go to the delegate (weak). Made with
// platform::make<AuthChooseView>(partnerName); main thread only.
class AuthChooseView final : public platform::UIView, public AuthChooseViewProtocol {
public:
  explicit AuthChooseView(std::string partnerName);

  std::shared_ptr<AuthChooseViewDelegate> delegate() const override { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AuthChooseViewDelegate>& delegate) override { delegate_ = delegate; }
  const std::string& partnerName() const { return partnerName_; }

  const std::shared_ptr<platform::UIImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<platform::UIImageView>& logoImageView() const { return logoImageView_; }
  const std::shared_ptr<platform::UIImageView>& halfManImageView() const { return halfManImageView_; }
  const std::shared_ptr<platform::UIButton>& closeButton() const { return closeButton_; }
  const std::shared_ptr<platform::UILabel>& headerLabel() const { return headerLabel_; }
  const std::shared_ptr<platform::UILabel>& descritionLabel() const { return descritionLabel_; }
  const std::shared_ptr<platform::UIButton>& continueButton() const { return continueButton_; }
  const std::shared_ptr<platform::UIButton>& enterByPhoneButton() const { return enterByPhoneButton_; }
  const std::shared_ptr<platform::UIStackView>& labelsStackView() const { return labelsStackView_; }
  const std::shared_ptr<platform::UIStackView>& buttonsStackView() const { return buttonsStackView_; }
  const std::shared_ptr<platform::UIStackView>& mainStackView() const { return mainStackView_; }
  const std::shared_ptr<platform::UIView>& topContainerView() const { return topContainerView_; }
  const std::shared_ptr<platform::UIView>& bottomContainerView() const { return bottomContainerView_; }
  const std::shared_ptr<platform::UIView>& mainContainerView() const { return mainContainerView_; }

protected:
  void didInit() override;

private:
  void makeSubviews();
  void makeButtons();
  void buildHierarchy();
  void activateConstraints();

  void closeButtonAction(platform::UIControl& sender);
  void continueButtonAction(platform::UIControl& sender);
  void enterByPhoneButtonAction(platform::UIControl& sender);

  std::weak_ptr<AuthChooseViewDelegate> delegate_;
  std::string partnerName_;
  std::shared_ptr<platform::UIImageView> backgroundImageView_;
  std::shared_ptr<platform::UIImageView> logoImageView_;
  std::shared_ptr<platform::UIImageView> halfManImageView_;
  std::shared_ptr<platform::UIButton> closeButton_;
  std::shared_ptr<platform::UILabel> headerLabel_;
  std::shared_ptr<platform::UILabel> descritionLabel_;
  std::shared_ptr<platform::UIButton> continueButton_;
  std::shared_ptr<platform::UIButton> enterByPhoneButton_;
  std::shared_ptr<platform::UIStackView> labelsStackView_;
  std::shared_ptr<platform::UIStackView> buttonsStackView_;
  std::shared_ptr<platform::UIStackView> mainStackView_;
  std::shared_ptr<platform::UIView> topContainerView_;
  std::shared_ptr<platform::UIView> bottomContainerView_;
  std::shared_ptr<platform::UIView> mainContainerView_;
};

}  // namespace morvik
