#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/api/Export.h"
#include "core/api/MVKAuthResponse.h"
#include "core/api/MVKOpenInType.h"
#include "core/api/MVKResult.h"
#include "core/api/MVKStandType.h"
#include "core/api/MVKUIPreferences.h"
#include "core/api/MVKUserAuthorizationType.h"
#include "identity/api/MVKAppTokenRequest.h"
#include "identity/api/MVKAppTokenResponse.h"
#include "identity/api/MVKAuthRequest.h"
#include "identity/api/MVKAuthServiceType.h"
#include "identity/api/MVKError.h"
#include "platform/foundation/url/URL.h"
#include "platform/swift/Result.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// The one door through which a partner application drives the SDK:
// configuration, authorization, the callback, sessions, app tokens, partner
// single sign-on and the report of logins made with other providers.
//
//   MVKManager::initMorvikID("client-id", MVKStandType::prom, "Partner", std::nullopt, nullptr, nullptr);
//   MVKManager::auth(request, viewController);
//   // ... the application is opened with the redirect URI:
//   MVKManager::getResponseFrom(url, [](const auto& response) { ... });
//
// Every operation is static and first makes sure the SDK's shared services
// exist (the first call builds them all). Call from the main thread: the
// pages and applications the SDK opens are presented from it, and every
// completion runs on it. Hosts written in C use identity/api/MVKManagerC.h.
class MORVIK_EXPORT MVKManager final {
public:
  MVKManager() = delete;

  // Preferences made of the application name and the two colours (nil takes
  // the default green), then the configuration below.
  static void initMorvikID(const std::string& clientId, MVKStandType standType, const std::string& appName,
                           const std::optional<std::string>& partnerProfileUrl,
                           std::shared_ptr<platform::UIColor> themeColorLight,
                           std::shared_ptr<platform::UIColor> themeColorDark);
  // Sets the stand, takes the day's remote configuration (cached or fetched),
  // stores the client id and profile link and applies the preferences. A
  // stand outside its cases is refused: logged, and nothing changes.
  static void initMorvikID(const std::string& clientId, MVKStandType standType,
                           const std::optional<std::string>& profileUrl,
                           const std::shared_ptr<const MVKUIPreferences>& uiPreferences);

  // Opens the authorization page or banking application for the request,
  // presenting from the view controller (which the SDK does not keep alive).
  static void auth(std::shared_ptr<const MVKAuthRequest> request,
                   const std::shared_ptr<platform::UIViewController>& viewController);
  // Tries the banking applications directly; the completion learns whether one opened.
  static void autoAuth(std::shared_ptr<const MVKAuthRequest> request, std::function<void(bool)> completion);
  // The web-page-only login; false when no page could be shown.
  static bool soleLoginWebPageAuth(std::shared_ptr<const MVKAuthRequest> request,
                                   const std::string& svcRedirectUrlString,
                                   const std::shared_ptr<platform::UIViewController>& viewController);

  static void setClientID(const std::string& clientId);
  static void setUserID(const std::string& userId);

  // Parses the callback URL against the authorization started last; the
  // completion runs before this returns, and not at all for a URL that
  // cannot be read. A callback after the process restarted fails with
  // "invalid_state": the state lives in memory only.
  static void getResponseFrom(const platform::URL& url,
                              const std::function<void(const std::shared_ptr<MVKAuthResponse>&)>& completion);

  static void startSession(const std::string& sessionId);
  static void logoutSession();

  // Where app tokens are not kept, the checks and the refresh fail with
  // serviceNotAvailable and the partner sign-on is refused the same way.
  static platform::Result<bool, MVKError> checkAppTokenIsValid();
  // A null request or an empty completion is refused: logged, nothing sent.
  static void refreshAppToken(
      std::shared_ptr<const MVKAppTokenRequest> request,
      std::function<void(platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>)> completion);
  static void deleteAppToken();
  // Nil when the link is being opened, in a panel over the key window or in
  // the in-app browser, with the exchanged app token when there is one;
  // linkIsNotValid for a link that is not an https page the phone can open,
  // unknown when there is no window to show it on.
  static std::optional<MVKError> goToPartnerSSO(const std::string& partnerWebLink,
                                                const std::optional<std::string>& partnerClientId = std::nullopt,
                                                std::shared_ptr<platform::UIColor> partnerColor = nullptr,
                                                std::optional<MVKOpenInType> openIn = std::nullopt);

  // Reports a login the user made through another provider. A provider,
  // result or user type outside its cases is refused: logged, no event.
  static void sendOtherAuth(const std::string& serviceName, MVKResult result,
                            MVKUserAuthorizationType userAuthorizationType);
  static void sendOtherAuth(MVKAuthServiceType service, MVKResult result,
                            MVKUserAuthorizationType userAuthorizationType);
};

}  // namespace morvik
