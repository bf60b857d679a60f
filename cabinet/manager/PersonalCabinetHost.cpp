/*
 * Hosts the cabinet's table. While the interactor loads it shows a loader row, then either the
 * cells built from the model's sections or an error state. Depending on a stored preference, the
 * error state is a retry row or an empty table. Cells call back into it as their delegate to
 * remove themselves, re-measure, open clicks and send events. Each change of the row list is
 * followed by a recalculation of the table's constraints. The loader and error rows are made
 * lazily and kept. The load's answer is handled on the main queue and dropped if the host is gone.
 */
#include "cabinet/manager/PersonalCabinetHost.h"

#include <algorithm>
#include <utility>

#include "cabinet/builders/SectionBuilder.h"
#include "cabinet/manager/CabinetStateRows.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {

PersonalCabinetHost::PersonalCabinetHost(std::shared_ptr<PersonalCabinetTableView> tableView,
                                         std::shared_ptr<PersonalCabinetInteractorProtocol> interactor,
                                         std::shared_ptr<PersonalCabinetRouterProtocol> router,
                                         std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                                         std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                                         NetworkServiceMaker makeNetworkService)
    : tableView_(std::move(tableView)),
      interactor_(std::move(interactor)),
      router_(std::move(router)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)),
      staticStorageService_(std::move(staticStorageService)),
      makeNetworkService_(std::move(makeNetworkService)) {}

// The error row's button leads here, so the click on the error screen is reported before the new
// load starts.
void PersonalCabinetHost::reload() {
  sendScreenEvent(AnalyticsEvent::errorScreen, CabinetEventAction::click);
  load();
}

void PersonalCabinetHost::load() {
  // The loader replaces whatever rows were shown, and the table is held at the loader's 180 points
  // until the answer arrives.
  setViews({loaderView()});
  tableView_->setHeightConstraint(kCabinetLoaderRowHeight);
  // The host is captured weakly, so a host torn down mid-load drops the answer instead of being
  // kept alive by it.
  interactor_->loadCabinet([weakSelf = weak_from_this()](auto result) {
    platform::DispatchQueue::main()->async([weakSelf, result = std::move(result)] {
      const auto self = weakSelf.lock();
      if (!self) return;
      if (result) {
        self->showCabinet(result.value());
      } else {
        self->showErrorState();
      }
    });
  });
}

void PersonalCabinetHost::showCabinet(const PersonalCabinetModel& model) {
  // Preferences are merged first, so the cell builders and any error-state choice below see the
  // new values.
  if (model.property) staticStorageService_->uiPreferences()->mergeWith(model.property);
  const auto delegate = shared_from_this();
  std::vector<std::shared_ptr<platform::UITableViewCell>> cells;
  for (const auto& section : model.sections) {
    // A section that yields no cell is skipped: three sections, one of which builds nothing, give
    // two rows.
    if (auto cell = buildSectionCell(section, delegate, makeNetworkService_)) cells.push_back(std::move(cell));
  }
  // A model with no usable section ends in the error state rather than an empty table with a show
  // event.
  if (cells.empty()) {
    showErrorState();
    return;
  }
  setViews(std::move(cells));
  sendScreenEvent(AnalyticsEvent::personalCabinetProfileScreen, CabinetEventAction::show);
}

void PersonalCabinetHost::showErrorState() {
  // If the preference is set, the retry row is shown and a show event is sent; if not, the table
  // is cleared and a hide event is sent.
  if (staticStorageService_->uiPreferences()->isShowErrorOnMain()) {
    setViews({errorView()});
    sendScreenEvent(AnalyticsEvent::errorScreen, CabinetEventAction::show);
  } else {
    setViews({});
    sendScreenEvent(AnalyticsEvent::errorScreen, CabinetEventAction::hide);
  }
}

void PersonalCabinetHost::setViews(std::vector<std::shared_ptr<platform::UITableViewCell>> views) {
  views_ = std::move(views);
  tableView_->recalculateConstraints();
}

void PersonalCabinetHost::sendScreenEvent(AnalyticsEvent event, CabinetEventAction action) {
  sendAnalyticsEvent(event, makeCabinetEventParams(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt, std::nullopt));
}

const std::shared_ptr<platform::UITableViewCell>& PersonalCabinetHost::loaderView() {
  if (!loaderView_) loaderView_ = makeCabinetLoaderRow();
  return loaderView_;
}

const std::shared_ptr<platform::UITableViewCell>& PersonalCabinetHost::errorView() {
  if (!errorView_) {
    errorView_ = makeCabinetErrorRow([weakSelf = weak_from_this()] {
      if (const auto self = weakSelf.lock()) self->reload();
    });
  }
  return errorView_;
}

void PersonalCabinetHost::removeWidget(const std::shared_ptr<platform::UIView>& view) {
  // Rows are matched by identity: only the very object passed in is erased. A view that is no row
  // leaves the list as it was but still triggers a recalculation. Removing the last row falls back
  // to the error state.
  std::erase_if(views_, [&](const auto& row) { return row.get() == view.get(); });
  tableView_->recalculateConstraints();
  if (views_.empty()) showErrorState();
}

void PersonalCabinetHost::recalculateHeight() { tableView_->recalculateConstraints(); }

void PersonalCabinetHost::openClick(const std::optional<PCClickModel>& click) { router_->openClick(click); }

void PersonalCabinetHost::sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) {
  // Without an analytics service the event is dropped; otherwise the params maker adds the
  // cabinet's common parameters before sending.
  if (const auto analytics = staticStorageService_->analyticsService()) {
    analytics->sendEvent(event, analyticsParamsMaker_->personalCabinetParams(parameters));
  }
}

// The given reload is ignored; the error row's own button reloads through this host.
void PersonalCabinetHost::showError(std::function<void()>) { showErrorState(); }

}  // namespace morvik
