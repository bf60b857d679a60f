#include "composition/MVKPersonalCabinetManager.h"

#include <algorithm>
#include <utility>

#include "cabinet/builders/SectionBuilder.h"
#include "cabinet/manager/CabinetStateRows.h"
#include "cabinet/manager/PersonalCabinetInteractor.h"
#include "cabinet/manager/PersonalCabinetTableView.h"
#include "cabinet/nativeurl/PCNativeUrlOpener.h"
#include "cabinet/routing/PersonalCabinetRouter.h"
#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/CompositionRoot.h"
#include "composition/PCNativeUrlServicesAssembler.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {

MVKPersonalCabinetManager::MVKPersonalCabinetManager(
    const std::shared_ptr<MVKTableViewHeightDelegate>& heightDelegate,
    const std::shared_ptr<MVKAnalyticEventHandler>& analyticEventHandler)
    : analyticsParamsMaker_(AnalyticsParamsMakerAssembler::assemble()),
      staticStorageService_(CompositionRoot::staticStorageService()),
      interactor_(std::make_shared<PersonalCabinetInteractor>(CompositionRoot::makeNetworkService())),
      router_(std::make_shared<PersonalCabinetRouter>(
          std::make_shared<AppMethodsWrapper>(), analyticEventHandler,
          std::make_shared<PCNativeUrlOpener>(PCNativeUrlServicesAssembler::assemble()),
          CompositionRoot::appTokenService())) {
  tableView_ = platform::make<PersonalCabinetTableView>(heightDelegate);
}

MVKPersonalCabinetManager::~MVKPersonalCabinetManager() = default;

void MVKPersonalCabinetManager::didInit() {
  NSObject::didInit();
  tableView_->setDataSource(std::static_pointer_cast<platform::UITableViewDataSource>(
      std::static_pointer_cast<MVKPersonalCabinetManager>(shared_from_this())));
  load();
}

std::shared_ptr<MVKPersonalCabinetTableViewProtocol> MVKPersonalCabinetManager::tableView() const { return tableView_; }

void MVKPersonalCabinetManager::reload() {
  sendScreenEvent(AnalyticsEvent::errorScreen, CabinetEventAction::click);
  load();
}

void MVKPersonalCabinetManager::recalculateConstraints() { tableView_->recalculateConstraints(); }

void MVKPersonalCabinetManager::load() {
  setViews({loaderView()});
  tableView_->setHeightConstraint(kCabinetLoaderRowHeight);
  interactor_->loadCabinet([weakSelf = platform::weakFrom(this)](auto result) {
    platform::DispatchQueue::main()->async([weakSelf, result = std::move(result)] {
      const auto self = std::static_pointer_cast<MVKPersonalCabinetManager>(weakSelf.lock());
      if (!self) return;
      if (result) {
        self->showCabinet(result.value());
      } else {
        self->showErrorState();
      }
    });
  });
}

void MVKPersonalCabinetManager::showCabinet(const PersonalCabinetModel& model) {
  if (model.property) staticStorageService_->uiPreferences()->mergeWith(model.property);
  const auto delegate = std::static_pointer_cast<MVKPersonalCabinetManager>(shared_from_this());
  std::vector<std::shared_ptr<platform::UITableViewCell>> cells;
  for (const auto& section : model.sections) {
    if (auto cell = buildSectionCell(section, delegate, &CompositionRoot::makeNetworkService)) {
      cells.push_back(std::move(cell));
    }
  }
  if (cells.empty()) {
    showErrorState();
    return;
  }
  setViews(std::move(cells));
  sendScreenEvent(AnalyticsEvent::personalCabinetProfileScreen, CabinetEventAction::show);
}

void MVKPersonalCabinetManager::showErrorState() {
  if (staticStorageService_->uiPreferences()->isShowErrorOnMain()) {
    setViews({errorView()});
    sendScreenEvent(AnalyticsEvent::errorScreen, CabinetEventAction::show);
  } else {
    setViews({});
    sendScreenEvent(AnalyticsEvent::errorScreen, CabinetEventAction::hide);
  }
}

void MVKPersonalCabinetManager::setViews(std::vector<std::shared_ptr<platform::UITableViewCell>> views) {
  views_ = std::move(views);
  tableView_->recalculateConstraints();
}

void MVKPersonalCabinetManager::sendScreenEvent(AnalyticsEvent event, CabinetEventAction action) {
  sendAnalyticsEvent(event, makeCabinetEventParams(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt, std::nullopt));
}

const std::shared_ptr<platform::UITableViewCell>& MVKPersonalCabinetManager::loaderView() {
  if (!loaderView_) loaderView_ = makeCabinetLoaderRow();
  return loaderView_;
}

const std::shared_ptr<platform::UITableViewCell>& MVKPersonalCabinetManager::errorView() {
  if (!errorView_) {
    errorView_ = makeCabinetErrorRow([weakSelf = platform::weakFrom(this)] {
      if (const auto self = std::static_pointer_cast<MVKPersonalCabinetManager>(weakSelf.lock())) self->reload();
    });
  }
  return errorView_;
}

int MVKPersonalCabinetManager::numberOfRowsInSection(platform::UITableView&, int) {
  return static_cast<int>(views_.size());
}

std::shared_ptr<platform::UITableViewCell> MVKPersonalCabinetManager::cellForRowAt(platform::UITableView&,
                                                                                   platform::IndexPath indexPath) {
  if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < views_.size()) return views_[indexPath.row];
  return platform::make<platform::UITableViewCell>();
}

void MVKPersonalCabinetManager::removeWidget(const std::shared_ptr<platform::UIView>& view) {
  std::erase_if(views_, [&](const auto& row) { return row.get() == view.get(); });
  tableView_->recalculateConstraints();
  if (views_.empty()) showErrorState();
}

void MVKPersonalCabinetManager::recalculateHeight() { tableView_->recalculateConstraints(); }

void MVKPersonalCabinetManager::openClick(const std::optional<PCClickModel>& click) { router_->openClick(click); }

void MVKPersonalCabinetManager::sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) {
  if (const auto analytics = staticStorageService_->analyticsService()) {
    analytics->sendEvent(event, analyticsParamsMaker_->personalCabinetParams(parameters));
  }
}

void MVKPersonalCabinetManager::showError(std::function<void()>) { showErrorState(); }

}  // namespace morvik
