#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/loads/WidgetDataLoad.h"
#include "cabinet/model/PCWidgetPayloads.h"
#include "core/network/NetworkServiceProtocol.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// One hotkey of a cabinet row: an icon tile in the theme colour with a
// caption under it. With a load link it shows placeholders, loads its own
// payload and folds it into its model; then it shows its caption and icon,
// or, with no caption, asks its cleanup target to remove it. A tap reports
// the hotkeys event and hands the click to the host. Make it with
// platform::make; main thread only.
class PCHotkeyButton : public platform::UIButton {
public:
  PCHotkeyButton(PCHotkeyModel model, int totalNumber, int countNumber, std::optional<std::string> load,
                 std::shared_ptr<NetworkServiceProtocol> networkService,
                 const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                 const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate);

  const PCHotkeyModel& model() const { return model_; }
  const std::shared_ptr<platform::UILabel>& titleUILabel() const { return titleUILabel_; }
  const std::shared_ptr<platform::UIImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::UIImageView>& titleSheemerImageView();
  int totalNumber() const { return totalNumber_; }
  int countNumber() const { return countNumber_; }

  // The tap: the click event, then the click (present or not) to the host.
  void buttonClicked(platform::UIControl& sender);

protected:
  void didInit() override;

private:
  const std::shared_ptr<platform::UIStackView>& stackView();
  void setupViews();
  void loadIfNeeded();
  void showSkeletons();
  void handleLoadResult(WidgetLoadResult<PCHotkeyModel> result);
  void configure();
  void loadIcon(const std::optional<std::string>& icon);

  std::shared_ptr<platform::UILabel> titleUILabel_;
  std::shared_ptr<platform::UIImageView> iconImageView_;
  std::shared_ptr<platform::UIStackView> stackView_;
  std::shared_ptr<platform::UIImageView> titleSheemerImageView_;
  std::weak_ptr<PersonalCabinetWidgetCleanupProtocol> cleanupDelegate_;
  PCHotkeyModel model_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::optional<std::string> load_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
  int totalNumber_;
  int countNumber_;
  platform::CGFloat screenWidth_;
  std::shared_ptr<platform::NSLayoutConstraint> titleSheemerBottomConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> mainStackBottomConstraint_;
};

}  // namespace morvik
