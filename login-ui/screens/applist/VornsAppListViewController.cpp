/*
 * Controls the application list. It keeps the whole list but serves only the stable applications
 * as table rows. Row picks and the open-last button both go through authorize, which sends
 * analytics and hands the application to the auth mapper. The isOpened_ flag blocks further picks
 * until the answer comes. authorizationEnded then clears the flag, dismisses the sheet and tells
 * the delegate.
 */
#include "login-ui/screens/applist/VornsAppListViewController.h"

#include <utility>

#include "kit/sheet/SheetTransition.h"
#include "login-ui/screens/applist/VornsAppCell.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/lists/UITableView.h"

namespace morvik {

VornsAppListViewController::VornsAppListViewController(
    std::vector<VORNAppInfo> vornsAppList, std::shared_ptr<VornsAppListViewProtocol> rootView,
    std::shared_ptr<AuthServiceProtocol> authService, std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper,
    std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
    std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
    std::weak_ptr<VornsAppListViewControllerDelegate> delegate)
    : vornsAppList_(std::move(vornsAppList)),
      authService_(std::move(authService)),
      vornAuthMapper_(std::move(vornAuthMapper)),
      rootView_(std::move(rootView)),
      delegate_(std::move(delegate)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)),
      analyticsService_(std::move(analyticsService)) {}

void VornsAppListViewController::didInit() {
  UIViewController::didInit();
  // Kept in a field so the transition lives as long as the controller. The custom style is what
  // makes the presentation use this delegate.
  sheetTransitionDelegate_ = std::make_shared<SheetTransitioningDelegate>(platform::make<SheetTransition>());
  setModalPresentationStyle(platform::UIModalPresentationStyle::custom);
  setTransitioningDelegate(sheetTransitionDelegate_);
}

void VornsAppListViewController::loadView() {
  // The view is held through its protocol; loadView stops the program when it is not also a
  // UIView.
  auto view = std::dynamic_pointer_cast<platform::UIView>(rootView_);
  if (!view) {
    platform::fatalError("The banking-application list's view is not a view");
  }
  setView(std::move(view));
}

void VornsAppListViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // A showing has no chosen application, so no name is sent.
  analyticsService_->sendEvent(AnalyticsEvent::showChoice, analyticsParamsMaker_->appChoiceParams(std::nullopt));
}

// Rebuilt on each call. The pointers stay valid because vornsAppList_ is never changed after
// construction.
std::vector<const VORNAppInfo*> VornsAppListViewController::stableApps() const {
  std::vector<const VORNAppInfo*> stable;
  for (const auto& app : vornsAppList_) {
    if (std::holds_alternative<VORNAppInfo::Stable>(app.type)) {
      stable.push_back(&app);
    }
  }
  return stable;
}

int VornsAppListViewController::numberOfRowsInSection(platform::UITableView&, int) {
  return static_cast<int>(stableApps().size());
}

std::shared_ptr<platform::UITableViewCell> VornsAppListViewController::cellForRowAt(platform::UITableView& tableView,
                                                                                    platform::IndexPath indexPath) {
  auto cell = tableView.dequeueReusableCell(VornsAppCell::identifier(), indexPath);
  const auto apps = stableApps();
  // A cell of another type, or a row past the stable applications, is returned without being
  // configured.
  if (const auto appCell = std::dynamic_pointer_cast<VornsAppCellProtocol>(cell);
      appCell && indexPath.row < static_cast<int>(apps.size())) {
    appCell->configure(*apps[indexPath.row]);
  }
  return cell;
}

void VornsAppListViewController::didSelectRowAt(platform::UITableView& tableView, platform::IndexPath indexPath) {
  // The highlight is cleared first; an out-of-range row is only deselected.
  tableView.deselectRow(indexPath, true);
  const auto apps = stableApps();
  if (indexPath.row < static_cast<int>(apps.size())) {
    authorize(*apps[indexPath.row]);
  }
}

// Takes the first unstable application in list order; with none, the tap does nothing.
void VornsAppListViewController::openLastApp() {
  for (const auto& app : vornsAppList_) {
    if (std::holds_alternative<VORNAppInfo::Unstable>(app.type)) {
      authorize(app);
      return;
    }
  }
}

void VornsAppListViewController::authorize(const VORNAppInfo& app) {
  // A second pick while the first is on its way would open a second
  // application and answer the delegate twice.
  if (isOpened_) {
    return;
  }
  isOpened_ = true;
  analyticsService_->sendEvent(AnalyticsEvent::clickChoice, analyticsParamsMaker_->appChoiceParams(app.name));
  // Holds the controller weakly; if it is gone when the answer comes, neither the dismissal nor
  // the delegate call happens.
  vornAuthMapper_->authorize(app, [weakSelf = platform::weakFrom(this)](bool applicationOpened) {
    if (const auto self = weakSelf.lock()) {
      self->authorizationEnded(applicationOpened);
    }
  });
}

void VornsAppListViewController::authorizationEnded(bool applicationOpened) {
  // The flag is cleared before dismissing, and the sheet is gone without animation before the
  // delegate hears the result.
  isOpened_ = false;
  dismiss(false, nullptr);
  if (const auto listener = delegate_.lock()) {
    listener->vornsAppListDidAuthorize(applicationOpened);
  }
}

void VornsAppListViewController::close() {
  analyticsService_->sendEvent(AnalyticsEvent::cancelChoice, analyticsParamsMaker_->appChoiceParams(std::nullopt));
  dismiss(true, nullptr);
}

}  // namespace morvik
