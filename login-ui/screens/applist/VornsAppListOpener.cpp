/*
 * Sends the user to a banking application for authorization. An empty list does nothing. Exactly
 * one application goes straight to the auth mapper. Two or more build the list view and its
 * controller and present them from the weakly held screen. On the single path, the mapper's answer
 * comes back through dismissOrFallback to the delegate. On the list path, the presented controller
 * answers the delegate itself.
 */
#include "login-ui/screens/applist/VornsAppListOpener.h"

#include <utility>
#include <variant>

#include "login-ui/screens/applist/VornsAppListView.h"
#include "login-ui/screens/applist/VornsAppListViewController.h"
#include "platform/uikit/lists/UITableView.h"

namespace morvik {

VornsAppListOpener::VornsAppListOpener(std::vector<VORNAppInfo> vornsAppList,
                                       std::weak_ptr<AuthServiceProtocol> authService,
                                       std::weak_ptr<platform::UIViewController> viewController,
                                       std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper,
                                       std::weak_ptr<VornsAppListViewControllerDelegate> delegate,
                                       std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                                       std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker)
    : vornsAppList_(std::move(vornsAppList)),
      authService_(std::move(authService)),
      viewController_(std::move(viewController)),
      vornAuthMapper_(std::move(vornAuthMapper)),
      delegate_(std::move(delegate)),
      analyticsService_(std::move(analyticsService)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)) {}

void VornsAppListOpener::open() {
  if (vornsAppList_.empty()) {
    return;
  }
  if (vornsAppList_.size() == 1) {
    // The callback holds the opener only weakly, so a pending authorization does not keep it
    // alive; if the opener is gone when the answer comes, the answer is dropped. weak_from_this is
    // empty unless the opener is owned by a shared_ptr.
    vornAuthMapper_->authorize(vornsAppList_.front(), [weakSelf = weak_from_this()](bool applicationOpened) {
      if (const auto self = weakSelf.lock()) {
        self->dismissOrFallback(applicationOpened);
      }
    });
    return;
  }
  // Only the list path needs the authorization: the list keeps it alive while it shows. If it is
  // already gone, nothing is presented.
  if (const auto authService = authService_.lock()) {
    presentList(authService);
  }
}

void VornsAppListOpener::presentList(const std::shared_ptr<AuthServiceProtocol>& authService) const {
  const auto presenter = viewController_.lock();
  if (!presenter) {
    return;
  }
  // Stable applications become table rows; any other kind shows the open-last button. For example,
  // types [Stable, Unstable, Stable] give stable 2 and unstable true: two rows and a visible
  // button.
  int stable = 0;
  bool unstable = false;
  for (const auto& app : vornsAppList_) {
    const bool isStable = std::holds_alternative<VORNAppInfo::Stable>(app.type);
    stable += isStable ? 1 : 0;
    unstable = unstable || !isStable;
  }
  const auto view = platform::make<VornsAppListView>(unstable, stable);
  const auto list = platform::make<VornsAppListViewController>(vornsAppList_, view, authService, vornAuthMapper_,
                                                               analyticsService_, analyticsParamsMaker_, delegate_);
  // All three links are set before presenting, so the table has its data source and both buttons
  // reach the list when the sheet first shows.
  view->setDelegate(list);
  view->tableView()->setDelegate(list);
  view->tableView()->setDataSource(list);
  presenter->present(list, true, nullptr);
}

// Only forwards the answer; there is no sheet to dismiss on this path.
void VornsAppListOpener::dismissOrFallback(bool applicationOpened) const {
  if (const auto delegate = delegate_.lock()) {
    delegate->vornsAppListDidAuthorize(applicationOpened);
  }
}

}  // namespace morvik
