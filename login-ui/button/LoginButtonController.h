#pragma once

#include <memory>
#include <optional>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "analytics/parameters/MorvikIDButtonHideReason.h"
#include "core/configuration/RemoteConfig.h"
#include "core/logging/LogUidGenerator.h"
#include "core/network/NetworkService.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "login-ui/button/LoginButtonControllerProtocol.h"
#include "login-ui/button/LoginButtonSettings.h"
#include "login-ui/button/MVKLoginButtonObserverProtocol.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// Drives one login button: starts a fresh log identifier, decides from the
// day's remote configuration whether the button may show (a blacklisted
// client or a critical SDK version hides it for good and tells the
// observer; other version restrictions only leave console messages) and
// reports the button's analytics events. Held strongly by its button; holds
// the button and the observer weakly. Main thread only; made by
// std::make_shared (the fetch's completion holds it weakly).
class LoginButtonController final : public LoginButtonControllerProtocol,
                                    public std::enable_shared_from_this<LoginButtonController> {
public:
  // Stores a new log identifier in the settings store, clears the
  // personalised flag and hands the client identifier to analytics again.
  LoginButtonController(std::shared_ptr<NetworkService> networkService,
                        std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                        std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                        std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                        std::weak_ptr<MVKLoginButtonObserverProtocol> observer,
                        std::shared_ptr<LoginButtonSettings> buttonSettings,
                        std::shared_ptr<LogUidGeneratorProtocol> logUidGenerator,
                        std::weak_ptr<platform::UIView> loginButton);

  // A configuration cached today applies at once, inside the call; else the
  // fetched one applies when it arrives. A failed fetch changes nothing and
  // reports nothing.
  void loadRemoteConfig() override;
  void sendShowEvent() override;
  void sendWrongWidthEvent(double desiredWidth, double width) override;
  void setPersonalized(bool personalized) override;

  // The blacklist (the client identifier lower-cased, the empty text when
  // there is none), then the version restrictions, compared as text: a
  // critical version hides the button, a warning at or above the SDK's
  // version is printed, a newer current version is only noted.
  void applyRemoteConfig(const RemoteConfig& config);
  // Hides the button, remembers why, tells the observer and reports the block.
  void hideButton(MorvikIDButtonHideReason reason);

  std::optional<MorvikIDButtonHideReason> reasonForButtonHiding() const { return reasonForButtonHiding_; }

private:
  void applyFetchedConfig(const RemoteConfig& config);

  std::weak_ptr<platform::UIView> loginButton_;
  std::weak_ptr<MVKLoginButtonObserverProtocol> observer_;
  std::shared_ptr<AnalyticsServiceProtocol> analyticsService_;
  std::shared_ptr<LoginButtonSettings> buttonSettings_;
  std::optional<MorvikIDButtonHideReason> reasonForButtonHiding_;
  std::shared_ptr<LogUidGeneratorProtocol> logUidGenerator_;
  std::shared_ptr<NetworkService> networkService_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
};

}  // namespace morvik
