#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/loads/WidgetDataLoad.h"
#include "cabinet/model/PCWidgetPayloads.h"
#include "core/network/NetworkServiceProtocol.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// An info card of the cabinet: a rounded, bordered card with a title and its
// icon, a description, a value with its currency sign and a disclosure arrow
// when it has a click. With a load link it shows two placeholder lines, loads
// its own payload and folds it into its model. Each time it configures itself
// it reports the profits event "show" when it has a title or a description,
// and otherwise asks its cleanup target (set by the row that shows it) to
// remove it. A tap reports "click" and hands the click to the host. Make it
// with platform::make; main thread only.
class PCInfoCardButton : public platform::UIButton {
public:
  // The description that is drawn in the accent orange.
  static constexpr const char* kAwaitingPaymentText = "Ожидает оплаты";

  PCInfoCardButton(PCInfoCardModel model, std::optional<std::string> load,
                   std::shared_ptr<NetworkServiceProtocol> networkService,
                   const std::shared_ptr<PersonalCabinetViewDelegate>& delegate);

  void setCleanupDelegate(const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate) {
    cleanupDelegate_ = cleanupDelegate;
  }

  const PCInfoCardModel& model() const { return model_; }
  const std::shared_ptr<platform::UILabel>& titleUILabel() const { return titleUILabel_; }
  const std::shared_ptr<platform::UIImageView>& titleIconImageView() const { return titleIconImageView_; }
  const std::shared_ptr<platform::UILabel>& descriptionLabel() const { return descriptionLabel_; }
  const std::shared_ptr<platform::UILabel>& valueLabel() const { return valueLabel_; }
  const std::shared_ptr<platform::UIImageView>& valueIconImageView() const { return valueIconImageView_; }
  const std::shared_ptr<platform::UIImageView>& arrowImageView() const { return arrowImageView_; }
  const std::shared_ptr<platform::UILabel>& titleUILabelShimmer() const { return titleUILabelShimmer_; }
  const std::shared_ptr<platform::UILabel>& descriptionLabelShimmer() const { return descriptionLabelShimmer_; }

  // The tap: the click event, then the click (present or not) to the host.
  void buttonTapped(platform::UIControl& sender);

protected:
  void didInit() override;

private:
  void makeViews();
  void setupViews();
  void loadIfNeeded();
  void handleLoadResult(const WidgetLoadResult<PCInfoCardModel>& result);
  void configure();
  void updateVisibility();
  void sendEvent(CabinetEventAction action);

  std::weak_ptr<PersonalCabinetWidgetCleanupProtocol> cleanupDelegate_;
  PCInfoCardModel model_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::optional<std::string> load_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
  std::shared_ptr<platform::UILabel> titleUILabelShimmer_;
  std::shared_ptr<platform::UILabel> descriptionLabelShimmer_;
  std::shared_ptr<platform::UILabel> titleUILabel_;
  std::shared_ptr<platform::UIImageView> titleIconImageView_;
  std::shared_ptr<platform::UILabel> descriptionLabel_;
  std::shared_ptr<platform::UILabel> valueLabel_;
  std::shared_ptr<platform::UIImageView> valueIconImageView_;
  std::shared_ptr<platform::UIImageView> arrowImageView_;
  std::shared_ptr<platform::UIView> dummyView_;
  std::shared_ptr<platform::UIStackView> titleStackView_;
  std::shared_ptr<platform::UIStackView> valueStackView_;
  std::shared_ptr<platform::UIStackView> mainStackView_;
};

}  // namespace morvik
