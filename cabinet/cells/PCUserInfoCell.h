#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/loads/WidgetDataLoad.h"
#include "cabinet/model/PCWidgetPayloads.h"
#include "core/network/NetworkServiceMaker.h"
#include "kit/state/UserAvatarView.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The cabinet's header: the user's avatar over a card with the name, the
// badge, the phone number and its chevron, and a row of hotkeys. While it
// loads (always briefly, longer with a load link) placeholders stand in for
// avatar, name and phone. An empty model asks the host to remove the cell;
// otherwise each configuration reports the hotkeys event (with their count)
// when there are hotkeys, then the user-info event "show". Taps on the
// avatar and the number open their clicks through the host. It is its
// hotkeys' cleanup target. It and each of its hotkeys load over a network
// service of their own from `makeNetworkService`. Make it with
// platform::make; main thread only.
class PCUserInfoCell : public platform::UITableViewCell, public PersonalCabinetWidgetCleanupProtocol {
public:
  PCUserInfoCell(std::optional<std::string> load, PCUserInfoModel model,
                 const std::shared_ptr<PersonalCabinetViewDelegate>& delegate, NetworkServiceMaker makeNetworkService,
                 std::optional<std::string> identifier);

  const PCUserInfoModel& model() const { return model_; }
  const std::shared_ptr<UserAvatarView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::UILabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::UIImageView>& badgeImageView() const { return badgeImageView_; }
  const std::shared_ptr<platform::UILabel>& phoneNumberLabel() const { return phoneNumberLabel_; }
  const std::shared_ptr<platform::UIImageView>& disclosureIndicator() const { return disclosureIndicator_; }
  const std::shared_ptr<platform::UIStackView>& mainStackView() const { return mainStackView_; }
  const std::shared_ptr<platform::UIStackView>& hotkeysStackView() const { return hotkeysStackView_; }
  const std::shared_ptr<platform::UIStackView>& phoneAndArrowStackView() const { return phoneAndArrowStackView_; }
  const std::shared_ptr<platform::UIImageView>& iconSheemerView() const { return iconSheemerView_; }
  const std::vector<std::shared_ptr<platform::UIView>>& hotkeyWidgets() const { return hotkeyWidgets_; }

  // The taps: the click to the host, then the user-info event.
  void avatarTapped();
  void phoneNumberTapped();

  // A hotkey of the row with nothing to show.
  void removeWidget(const std::shared_ptr<platform::UIView>& widget) override;

protected:
  void didInit() override;

private:
  void makeViews();
  void setupViews();
  void showSkeletons();
  void hideSkeletons();
  void loadIfNeeded();
  void handleLoadResult(const WidgetLoadResult<PCUserInfoModel>& result);
  void configure();
  // The avatar's side: the model's, else the one the cell was made with.
  platform::CGFloat avatarSide() const;
  void sendUserInfoEvent(CabinetEventAction action, std::optional<CabinetEventElement> element);

  platform::CGFloat iconSize_;
  std::optional<std::string> load_;
  PCUserInfoModel model_;
  std::vector<std::shared_ptr<platform::UIView>> hotkeyWidgets_;
  NetworkServiceMaker makeNetworkService_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
  std::shared_ptr<UserAvatarView> iconImageView_;
  std::shared_ptr<platform::UILabel> nameLabel_;
  std::shared_ptr<platform::UIImageView> badgeImageView_;
  std::shared_ptr<platform::UILabel> phoneNumberLabel_;
  std::shared_ptr<platform::UIImageView> disclosureIndicator_;
  std::shared_ptr<platform::UIView> backdropView_;
  std::shared_ptr<platform::UIStackView> mainStackView_;
  std::shared_ptr<platform::UIStackView> hotkeysStackView_;
  std::shared_ptr<platform::UIStackView> phoneAndArrowStackView_;
  std::shared_ptr<platform::NSLayoutConstraint> iconImageViewWidthConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> iconImageViewHeightConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> shimmerBottomConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> mainStackBottomConstraint_;
  std::shared_ptr<platform::UIImageView> iconSheemerView_;
  std::shared_ptr<platform::UIImageView> nameShemmerView_;
  std::shared_ptr<platform::UIImageView> phoneShemmerView_;
};

}  // namespace morvik
