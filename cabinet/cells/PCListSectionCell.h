#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cabinet/cells/PCListSectionHeaderView.h"
#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/loads/WidgetDataLoad.h"
#include "cabinet/model/PersonalCabinetModel.h"
#include "core/network/NetworkServiceMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// The cell of a list section: an optional title header above a list of rows.
// Rows handed over are shown at once; with a load link the cell shows three
// placeholder rows, loads the rows' widgets and swaps in the rows built from
// them, whose cleanup target it is. A failed load, an empty answer or the
// last row going asks the host for its error state, with a reload action
// that holds the cell weakly. Each time rows appear it reports the
// popup-screen event "show". It and each row it builds load over a network
// service of their own from `makeNetworkService`. Make it with
// platform::make; main thread only.
class PCListSectionCell : public platform::UITableViewCell, public PersonalCabinetWidgetCleanupProtocol {
public:
  static constexpr int kPlaceholderRows = 3;

  PCListSectionCell(PCListSectionModel model, std::optional<std::string> load,
                    std::vector<std::shared_ptr<platform::UIView>> widgets, std::optional<std::string> identifier,
                    NetworkServiceMaker makeNetworkService,
                    const std::shared_ptr<PersonalCabinetViewDelegate>& delegate);

  const std::vector<std::shared_ptr<platform::UIView>>& widgets() const { return widgets_; }
  const std::shared_ptr<PCListSectionHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<platform::UIStackView>& widgetsStackView() const { return widgetsStackView_; }

  void removeWidget(const std::shared_ptr<platform::UIView>& widget) override;

protected:
  void didInit() override;

private:
  void showPlaceholders();
  void loadIfNeeded(const std::string& load);
  void handleLoadResult(const std::string& load, const WidgetLoadResult<PCListSectionResponse>& result);
  void applyWidgets(std::vector<std::shared_ptr<platform::UIView>> rows);
  void sendShowEvent();
  // The host's error state, whose reload starts again with placeholders.
  void showErrorThenRebuild();

  NetworkServiceMaker makeNetworkService_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::vector<std::shared_ptr<platform::UIView>> widgets_;
  std::optional<std::string> load_;
  PCListSectionModel model_;
  std::weak_ptr<PersonalCabinetViewDelegate> delegate_;
  std::shared_ptr<PCListSectionHeaderView> headerView_;
  std::shared_ptr<platform::UIStackView> widgetsStackView_;
  std::shared_ptr<platform::UIStackView> mainStackView_;
};

}  // namespace morvik
