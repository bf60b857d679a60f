#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/loads/WidgetDataLoad.h"
#include "cabinet/model/PCWidgetPayloads.h"
#include "core/network/NetworkServiceProtocol.h"
#include "kit/state/SeparatorView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// One 56-point row of a cabinet list: an icon in the theme colour, a title of
// at most two lines, a disclosure arrow and a line under it. With a load link
// it shows a placeholder bar and loads its own payload; a failed load, or no
// title, asks its cleanup target (the list) to remove it. A tap reports the
// popup-screen event and hands the click to the host. Make it with
// platform::make; main thread only.
class PCItemDataButton : public platform::UIView {
public:
  PCItemDataButton(PCItemDataButtonModel model, std::optional<std::string> load,
                   std::shared_ptr<NetworkServiceProtocol> networkService,
                   const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                   const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate);

  const PCItemDataButtonModel& model() const { return model_; }
  const std::shared_ptr<platform::UIImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::UIView>& shimmerView() const { return shimmerView_; }

  // The tap: the click event, then the click (present or not) to the host.
  void buttonTapped();

protected:
  void didInit() override;

private:
  void makeViews();
  void setupViews();
  void loadIfNeeded();
  void handleLoadResult(const WidgetLoadResult<PCItemDataButtonModel>& result);
  void configure();
  void askForRemoval();

  std::shared_ptr<platform::UIImageView> iconImageView_;
  std::shared_ptr<platform::UILabel> titleLabel_;
  std::shared_ptr<platform::UIImageView> arrowIconImageView_;
  std::shared_ptr<SeparatorView> separatorView_;
  std::shared_ptr<platform::UIStackView> stackView_;
  std::shared_ptr<platform::UIView> shimmerView_;
  std::weak_ptr<PersonalCabinetWidgetCleanupProtocol> cleanupDelegate_;
  PCItemDataButtonModel model_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::optional<std::string> load_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
};

// The placeholder row a list shows while its rows load: a bar as high as a
// real row's, whose skeleton starts on the main-queue turn after it is made
// (when it already sits in its list) and is taken off when it goes. Make it
// with platform::make; main thread only.
class PCItemDataSkeletonButton : public platform::UIView {
public:
  PCItemDataSkeletonButton() = default;
  ~PCItemDataSkeletonButton() override;

  const std::shared_ptr<platform::UIView>& shimmerView() const { return shimmerView_; }

protected:
  void didInit() override;

private:
  std::shared_ptr<platform::UIView> shimmerView_;
};

}  // namespace morvik
