#pragma once

#include <memory>
#include <vector>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/vorn/VORNAppInfo.h"
#include "identity/authorization/AuthServiceProtocol.h"
#include "identity/scenes/VornsAppListViewControllerDelegate.h"
#include "identity/vorn/VORNAuthMapperProtocol.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Hands the authorization to the installed banking applications: one goes
// straight to the dispatcher, several are offered in the list's sheet,
// presented from the given screen. Either way the delegate (weak) hears
// whether an application opened.
//
// Holds the authorization, the screen and the delegate weakly: the
// scenario that keeps the opener is itself kept by the authorization.
// Made with make_shared; main thread only.
class VornsAppListOpener final : public std::enable_shared_from_this<VornsAppListOpener> {
public:
  VornsAppListOpener(std::vector<VORNAppInfo> vornsAppList, std::weak_ptr<AuthServiceProtocol> authService,
                     std::weak_ptr<platform::UIViewController> viewController,
                     std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper,
                     std::weak_ptr<VornsAppListViewControllerDelegate> delegate,
                     std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                     std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker);

  // Nothing for an empty list; nothing either when the screen or the
  // authorization is gone before the list could be shown.
  void open();

private:
  void presentList(const std::shared_ptr<AuthServiceProtocol>& authService) const;
  // The one application's answer, passed on while opener and delegate live.
  void dismissOrFallback(bool applicationOpened) const;

  std::vector<VORNAppInfo> vornsAppList_;
  std::weak_ptr<AuthServiceProtocol> authService_;
  std::weak_ptr<platform::UIViewController> viewController_;
  std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper_;
  std::weak_ptr<VornsAppListViewControllerDelegate> delegate_;
  std::shared_ptr<AnalyticsServiceProtocol> analyticsService_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
};

}  // namespace morvik
