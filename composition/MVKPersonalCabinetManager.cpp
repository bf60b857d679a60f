/*
 * Builds the cabinet's host and exposes it to a partner as a table data source. assembleHost wires
 * an interactor over a network service, a router over app methods, the event handler, a native URL
 * opener and the app token service, then gives the host a table view holding the height delegate.
 * The constructor only builds the host. didInit, which runs once the object is shared, makes the
 * manager the table's data source and starts the load. The row count and cells are then read from
 * the host's views.
 */
#include "composition/MVKPersonalCabinetManager.h"

#include "cabinet/manager/PersonalCabinetHost.h"
#include "cabinet/manager/PersonalCabinetInteractor.h"
#include "cabinet/manager/PersonalCabinetTableView.h"
#include "cabinet/nativeurl/PCNativeUrlOpener.h"
#include "cabinet/routing/PersonalCabinetRouter.h"
#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/CompositionRoot.h"
#include "composition/PCNativeUrlServicesAssembler.h"
#include "core/wrappers/AppMethodsWrapper.h"

namespace morvik {
namespace {

std::shared_ptr<PersonalCabinetHost> assembleHost(
    const std::shared_ptr<MVKTableViewHeightDelegate>& heightDelegate,
    const std::shared_ptr<MVKAnalyticEventHandler>& analyticEventHandler) {
  auto analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble();
  auto staticStorageService = CompositionRoot::staticStorageService();
  // One network service is made for the interactor; makeNetworkService itself goes to the host at
  // the end so it can make more.
  auto interactor = std::make_shared<PersonalCabinetInteractor>(CompositionRoot::makeNetworkService());
  auto router = std::make_shared<PersonalCabinetRouter>(
      std::make_shared<AppMethodsWrapper>(), analyticEventHandler,
      std::make_shared<PCNativeUrlOpener>(PCNativeUrlServicesAssembler::assemble()),
      CompositionRoot::appTokenService());
  return std::make_shared<PersonalCabinetHost>(
      platform::make<PersonalCabinetTableView>(heightDelegate), std::move(interactor), std::move(router),
      std::move(analyticsParamsMaker), std::move(staticStorageService), &CompositionRoot::makeNetworkService);
}

}  // namespace

MVKPersonalCabinetManager::MVKPersonalCabinetManager(
    const std::shared_ptr<MVKTableViewHeightDelegate>& heightDelegate,
    const std::shared_ptr<MVKAnalyticEventHandler>& analyticEventHandler)
    : host_(assembleHost(heightDelegate, analyticEventHandler)) {}

void MVKPersonalCabinetManager::didInit() {
  NSObject::didInit();
  // shared_from_this needs existing shared ownership, which the constructor does not yet have.
  // That is why this wiring sits in didInit. The two casts go from the base's pointer to the
  // manager and then up to its data source base.
  host_->tableView()->setDataSource(std::static_pointer_cast<platform::UITableViewDataSource>(
      std::static_pointer_cast<MVKPersonalCabinetManager>(shared_from_this())));
  // The data source is set before loading, so the loader row and the rows the load shows are
  // answered by this object.
  host_->load();
}

std::shared_ptr<MVKPersonalCabinetTableViewProtocol> MVKPersonalCabinetManager::tableView() const {
  return host_->tableView();
}

void MVKPersonalCabinetManager::reload() { host_->reload(); }

void MVKPersonalCabinetManager::deleteWidget(const std::shared_ptr<platform::UIView>& view) {
  host_->removeWidget(view);
}

void MVKPersonalCabinetManager::showErrorWithReloadAction(std::function<void()> reload) {
  host_->showError(std::move(reload));
}

void MVKPersonalCabinetManager::recalculateConstraints() { host_->tableView()->recalculateConstraints(); }

const std::vector<std::shared_ptr<platform::UITableViewCell>>& MVKPersonalCabinetManager::views() const {
  return host_->views();
}

// The table has one section: the section argument is ignored and the rows are the host's views.
int MVKPersonalCabinetManager::numberOfRowsInSection(platform::UITableView&, int) {
  return static_cast<int>(host_->views().size());
}

std::shared_ptr<platform::UITableViewCell> MVKPersonalCabinetManager::cellForRowAt(platform::UITableView&,
                                                                                   platform::IndexPath indexPath) {
  const auto& views = host_->views();
  // With three views, rows 0 to 2 return those cells; row 3 or -1 falls through to a new cell.
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < views.size()) return views[indexPath.row];
  return platform::make<platform::UITableViewCell>();
}

}  // namespace morvik
