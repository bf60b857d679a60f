#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/manager/PersonalCabinetInteractor.h"
#include "cabinet/manager/PersonalCabinetTableView.h"
#include "cabinet/routing/PersonalCabinetRouterProtocol.h"
#include "core/network/NetworkServiceMaker.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// The cabinet behind the partner's MVKPersonalCabinetManager: it loads the
// document of the configured client, keeps the rows the table shows and
// hosts the sections' cells. A load shows the loader row, then a row per
// section that builds a cell, or the error state: the error row (whose
// button reports its "click" and loads again) when the partner's preferences
// say `isShowErrorOnMain`, else no row at all. Every change of the rows
// re-measures the table, which tells the partner's height delegate.
//
// The load's completion holds the host weakly, so an answer that comes after
// it is gone changes nothing. Make it with std::make_shared; main thread only.
class PersonalCabinetHost final : public PersonalCabinetViewDelegate,
                                  public std::enable_shared_from_this<PersonalCabinetHost> {
public:
  PersonalCabinetHost(std::shared_ptr<PersonalCabinetTableView> tableView,
                      std::shared_ptr<PersonalCabinetInteractorProtocol> interactor,
                      std::shared_ptr<PersonalCabinetRouterProtocol> router,
                      std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                      std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                      NetworkServiceMaker makeNetworkService);

  const std::shared_ptr<PersonalCabinetTableView>& tableView() const { return tableView_; }
  // The rows shown: the loader row, the sections' cells, the error row, or none.
  const std::vector<std::shared_ptr<platform::UITableViewCell>>& views() const { return views_; }

  // Shows the loader row and loads the document.
  void load();
  // Reports the error screen's "click" and loads again.
  void reload();

  // Takes the row away; with no row left, the error state.
  void removeWidget(const std::shared_ptr<platform::UIView>& view) override;
  void recalculateHeight() override;
  void openClick(const std::optional<PCClickModel>& click) override;
  void sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) override;
  // The error state; the action is not used, as the error row loads the whole cabinet again.
  void showError(std::function<void()> reload) override;

private:
  void showCabinet(const PersonalCabinetModel& model);
  void showErrorState();
  void setViews(std::vector<std::shared_ptr<platform::UITableViewCell>> views);
  void sendScreenEvent(AnalyticsEvent event, CabinetEventAction action);
  const std::shared_ptr<platform::UITableViewCell>& loaderView();
  const std::shared_ptr<platform::UITableViewCell>& errorView();

  std::shared_ptr<PersonalCabinetTableView> tableView_;
  std::shared_ptr<PersonalCabinetInteractorProtocol> interactor_;
  std::shared_ptr<PersonalCabinetRouterProtocol> router_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  // What the sections' cells and widgets load over, each a service of its own.
  NetworkServiceMaker makeNetworkService_;
  std::vector<std::shared_ptr<platform::UITableViewCell>> views_;
  std::shared_ptr<platform::UITableViewCell> loaderView_;
  std::shared_ptr<platform::UITableViewCell> errorView_;
};

}  // namespace morvik
