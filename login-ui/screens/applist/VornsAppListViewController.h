#pragma once

#include <memory>
#include <vector>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/vorn/VORNAppInfo.h"
#include "identity/authorization/AuthServiceProtocol.h"
#include "identity/scenes/VornsAppListViewControllerDelegate.h"
#include "identity/vorn/VORNAuthMapperProtocol.h"
#include "kit/sheet/SheetTransitioningDelegate.h"
#include "login-ui/screens/applist/VornsAppListViewProtocol.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/lists/UITableViewDataSource.h"
#include "platform/uikit/lists/UITableViewDelegate.h"

namespace morvik {

// Lets the user pick the banking application to authorize with, in a
// bottom sheet presented through its own SheetTransitioningDelegate.
//
// The table's rows are the applications opened by one scheme, in the
// list's order; the open-last button takes the first application to probe.
// A pick reports "MorvikID click choice" with the application's name and
// hands the application to the authorization dispatcher; while that
// authorization is in flight further picks are ignored. When the
// dispatcher answers, the sheet is dismissed without animation and the
// delegate (weak) is told whether an application opened. Closing reports
// "MorvikID cancel choice" and dismisses the sheet, the delegate not told;
// every appearance reports "MorvikID show choice". Main thread only; made
// with platform::make.
class VornsAppListViewController final : public platform::UIViewController,
                                         public VornsAppListViewDelegate,
                                         public platform::UITableViewDataSource,
                                         public platform::UITableViewDelegate {
public:
  // Every service is required; the view must be a UIView.
  VornsAppListViewController(std::vector<VORNAppInfo> vornsAppList, std::shared_ptr<VornsAppListViewProtocol> rootView,
                             std::shared_ptr<AuthServiceProtocol> authService,
                             std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper,
                             std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                             std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                             std::weak_ptr<VornsAppListViewControllerDelegate> delegate);

  const std::vector<VORNAppInfo>& vornsAppList() const { return vornsAppList_; }
  const std::shared_ptr<VornsAppListViewProtocol>& rootView() const { return rootView_; }
  const std::shared_ptr<SheetTransitioningDelegate>& sheetTransitionDelegate() const {
    return sheetTransitionDelegate_;
  }
  // Whether an authorization this list started has not answered yet.
  bool isOpened() const { return isOpened_; }

  void loadView() override;
  void viewDidAppear(bool animated) override;

  void close() override;
  void openLastApp() override;

  int numberOfRowsInSection(platform::UITableView& tableView, int section) override;
  std::shared_ptr<platform::UITableViewCell> cellForRowAt(platform::UITableView& tableView,
                                                          platform::IndexPath indexPath) override;
  void didSelectRowAt(platform::UITableView& tableView, platform::IndexPath indexPath) override;

protected:
  void didInit() override;

private:
  // The applications the rows show, in the list's order.
  std::vector<const VORNAppInfo*> stableApps() const;
  void authorize(const VORNAppInfo& app);
  void authorizationEnded(bool applicationOpened);

  std::vector<VORNAppInfo> vornsAppList_;
  // Kept alive while the list shows: the dispatcher holds it only weakly.
  std::shared_ptr<AuthServiceProtocol> authService_;
  std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper_;
  std::shared_ptr<VornsAppListViewProtocol> rootView_;
  std::shared_ptr<SheetTransitioningDelegate> sheetTransitionDelegate_;
  std::weak_ptr<VornsAppListViewControllerDelegate> delegate_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
  std::shared_ptr<AnalyticsServiceProtocol> analyticsService_;
  bool isOpened_ = false;
};

}  // namespace morvik
