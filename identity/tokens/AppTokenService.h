#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/defaults/UserDefaultsServiceProtocol.h"
#include "core/keychain/SharedKeychainServiceProtocol.h"
#include "core/network/NetworkServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "identity/scenes/BaseWebViewControllerDelegate.h"
#include "identity/scenes/WebSceneOpenerProtocol.h"
#include "identity/tokens/AppTokenServiceProtocol.h"
#include "identity/tokens/PartnerSsoPanel.h"

namespace morvik {

// Keeps the partner's app token in the shared keychain. The app-token
// toggle of the remote configuration, then the flag that an app-token login
// has been asked for, then the stored record gate the check and the
// refresh. The refresh saves the server's new token; an answer without one
// keeps the stored token. A partner's single sign-on exchanges the token
// for an access token and opens the partner's link with it (the plain link
// when there is no token or the exchange fails) in a panel: in the web
// module inside it, or in the system's browser with the panel hidden. Only
// an https link is taken, and only when the panel can show it (a key
// window, and for the browser something to present it from); anything
// else is refused before the exchange. A later single sign-on removes the
// earlier one's panel, and an exchange that finishes after its panel was
// closed (by the user, from the moment of the close) opens nothing.
//
// One instance, made by the composition root; held by the main manager.
// Network completions refer back to it weakly. Main thread only.
class AppTokenService final : public AppTokenServiceProtocol,
                              public BaseWebViewControllerDelegate,
                              public std::enable_shared_from_this<AppTokenService> {
public:
  // `makePanel` makes the panel of each single sign-on; never empty.
  AppTokenService(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                  std::shared_ptr<NetworkServiceProtocol> networkService,
                  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                  std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService,
                  std::shared_ptr<WebSceneOpenerProtocol> webSceneOpener, PartnerSsoPanelFactory makePanel);

  platform::Result<bool, MVKError> checkAppTokenIsValid() override;
  void refreshAppToken(std::shared_ptr<const MVKAppTokenRequest> request, RefreshCompletion completion) override;
  void saveAppToken(const AppTokenDataModel& model) override;
  void deleteAppToken() override;
  std::optional<MVKError> goToPartnerSSO(const std::string& partnerWebLink,
                                         const std::optional<std::string>& partnerClientId,
                                         const std::shared_ptr<platform::UIColor>& color,
                                         std::optional<MVKOpenInType> openIn) override;

  // The page in the panel has closed itself: the panel goes too.
  void webViewControllerDidClose() override;

  // The panel of the current single sign-on; nil when none.
  const std::shared_ptr<PartnerSsoPanel>& sheetPanel() const { return sheetPanel_; }

private:
  // The stored record when the toggle is on, the flag set and a record
  // stored; otherwise the failure the caller reports.
  platform::Result<AppTokenDataModel, MVKError> gatedRecord() const;
  bool isAppTokenEnabled() const;
  void sheetPanelDidClose(const PartnerSsoPanel& closed);
  // Nil when the panel could not show the page.
  std::shared_ptr<PartnerSsoPanel> makePanel(MVKOpenInType openIn);
  // Opens the URL in the panel, when it is still the current one.
  void open(const platform::URL& url, const std::shared_ptr<PartnerSsoPanel>& panel, MVKOpenInType openIn,
            const std::shared_ptr<platform::UIColor>& color);

  std::shared_ptr<SharedKeychainServiceProtocol> keychainService_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService_;
  std::shared_ptr<WebSceneOpenerProtocol> webSceneOpener_;
  PartnerSsoPanelFactory makePanel_;
  std::shared_ptr<PartnerSsoPanel> sheetPanel_;
};

}  // namespace morvik
