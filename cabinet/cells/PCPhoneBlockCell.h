#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/loads/WidgetDataLoad.h"
#include "cabinet/model/PCWidgetPayloads.h"
#include "core/network/NetworkServiceProtocol.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The cabinet row with the user's phone number: an icon, the number and a
// chevron, centred, at least 100 points high. It starts with placeholders
// over a stand-in text and, with a load link, loads its own payload first.
// With a number it reports the user-info event "show" (as the phone block);
// without one it asks its host to remove it. A tap on the number reports
// "click" and hands the click to the host. Make it with platform::make; main
// thread only.
class PCPhoneBlockCell : public platform::UITableViewCell {
public:
  // The text under the placeholders until the number is known.
  static constexpr const char* kPlaceholderText = "Номер телефона";

  PCPhoneBlockCell(std::optional<std::string> load, PCPhoneBlockModel model,
                   const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                   std::shared_ptr<NetworkServiceProtocol> networkService, std::optional<std::string> identifier);

  const PCPhoneBlockModel& model() const { return model_; }
  const std::shared_ptr<platform::UIImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::UILabel>& phoneNumberLabel() const { return phoneNumberLabel_; }
  const std::shared_ptr<platform::UIImageView>& disclosureIndicatorImageView() const {
    return disclosureIndicatorImageView_;
  }
  const std::shared_ptr<platform::UIStackView>& phoneAndArrowStackView() const { return phoneAndArrowStackView_; }

  // The tap: the click event, then the click (present or not) to the host.
  void buttonTapped();

protected:
  void didInit() override;

private:
  void setupViews();
  void showSkeletons();
  void hideSkeletons();
  void loadIfNeeded();
  void handleLoadResult(const WidgetLoadResult<PCPhoneBlockModel>& result);
  // The show event with a number, else the removal request.
  void reportOrAskForRemoval();
  void applyModel();
  void sendEvent(CabinetEventAction action);

  platform::CGFloat iconHeight_ = 30;
  std::optional<std::string> load_;
  PCPhoneBlockModel model_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
  std::shared_ptr<platform::UIImageView> iconImageView_;
  // Holds the box to a bound once a picture sizes it.
  std::shared_ptr<platform::NSLayoutConstraint> iconHeightBound_;
  std::shared_ptr<platform::UILabel> phoneNumberLabel_;
  std::shared_ptr<platform::UIImageView> disclosureIndicatorImageView_;
  std::shared_ptr<platform::UIStackView> phoneAndArrowStackView_;
};

}  // namespace morvik
