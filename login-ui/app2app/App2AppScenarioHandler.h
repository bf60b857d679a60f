#pragma once

#include <memory>
#include <vector>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/configuration/RemoteConfig.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/vorn/VORNPresenceCheckerProtocol.h"
#include "identity/app2app/App2AppScenarioHandlerProtocol.h"
#include "identity/authorization/AuthServiceProtocol.h"
#include "identity/scenes/AuthChooseViewControllerDelegate.h"
#include "identity/scenes/VornsAppListViewControllerDelegate.h"
#include "login-ui/screens/applist/VornsAppListOpener.h"
#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/SheetPanelControllerDelegate.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// The production route of an authorization. With a client id whose dialog
// the remote configuration allows, and a banking application present (the
// remote list of schemes counts), it presents the choice sheet modally in a
// bottom-sheet panel as high as its content; without the dialog it goes on
// at once as the sheet's "continue" does: one installed application is
// opened directly, several are offered in the list's sheet, none leaves the
// client's web-authorization page. The page never opens under the sheet:
// the sheet is dismissed without animation first.
//
// Reports "Morvik ID Auth Popup Show" once the sheet is up and "Morvik ID
// Auth Popup Close" once when the user closes or drags it away.
//
// Made by the authorization it serves, which holds it; the authorization,
// the screen and the screens' delegates are held weakly. Each list of
// banking applications it offers gets an opener of its own from
// `makeVornAuthMapper`. Made with make<>(); main thread only.
class App2AppScenarioHandler final : public platform::NSObject,
                                     public App2AppScenarioHandlerProtocol,
                                     public SheetPanelControllerDelegate,
                                     public AuthChooseViewControllerDelegate,
                                     public VornsAppListViewControllerDelegate {
public:
  App2AppScenarioHandler(std::weak_ptr<AuthServiceProtocol> authService,
                         std::weak_ptr<platform::UIViewController> viewController,
                         std::shared_ptr<VORNPresenceCheckerProtocol> presenceChecker,
                         std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                         VornAuthMapperFactory makeVornAuthMapper,
                         std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  void start() override;

  // Whether the client may see the sheet: the dialog toggle, else the
  // client id listed exactly (case matters) in the dialog list.
  static bool isDialogAllowed(const std::string& clientId, const RemoteConfig& config);

  // The choice panel while it shows.
  const std::shared_ptr<SheetPanelController>& sheetPanelVC() const { return sheetPanelVC_; }

  void authChooseDidClose() override;
  void authChooseDidSelectApp() override;
  void authChooseDidSelectPhone() override;

  void vornsAppListDidAuthorize(bool applicationOpened) override;

  void sheetPanelDidRemove(SheetPanelHost& panel) override;
  std::shared_ptr<SheetPanelLayout> sheetPanelLayoutForTraitCollection(
      SheetPanelHost& panel, const platform::UITraitCollection& traits) override;

private:
  void showChoiceSheet();
  std::shared_ptr<SheetPanelController> makeChoicePanel();
  // Hands over to the installed applications, from the sheet when it shows.
  void startWithoutDialog();
  // The opener of the installed applications' list, presenting from `presenter`.
  std::shared_ptr<VornsAppListOpener> makeVornsAppListOpener(
      const std::vector<VORNAppInfo>& installed, const std::shared_ptr<platform::UIViewController>& presenter);
  // The web page, once the sheet (if any) is gone.
  void openWebFallback();
  void openWebPage();
  void sendPanelCloseEvent() const;
  void sendPopupEvent(AnalyticsEvent event) const;

  std::weak_ptr<AuthServiceProtocol> authService_;
  std::weak_ptr<platform::UIViewController> viewController_;
  std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
  VornAuthMapperFactory makeVornAuthMapper_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  std::shared_ptr<VornsAppListOpener> listOpener_;
  std::shared_ptr<SheetPanelController> sheetPanelVC_;
};

}  // namespace morvik
