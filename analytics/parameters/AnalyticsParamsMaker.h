#pragma once

#include <memory>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "analytics/parameters/DeviceConfigurationDetector.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/vorn/VORNPresenceCheckerProtocol.h"

namespace morvik {

// The parameters of every analytics event, read afresh for each event from
// the settings store, the banking-application check, the device and the
// bundles. Each component that reports events makes its own (see
// AnalyticsParamsMakerAssembler); all behave alike. Main thread only.
class AnalyticsParamsMaker final : public AnalyticsParamsMakerProtocol {
public:
  // Both services are required.
  AnalyticsParamsMaker(std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker,
                       DeviceConfigurationDetector deviceConfigurationDetector,
                       std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  void commonParams(AnalyticsEventParamsBuilder& builder) const override;
  void mergeParams(AnalyticsEventParamsBuilder& builder, const AnalyticsKeyedParameters& params) const override;

  AnalyticsParameters loginShowParams(const LoginButtonSettingsProtocol& settings) const override;
  AnalyticsParameters loginButtonClickParams(LoginAuthType authType) const override;
  AnalyticsParameters authPopupParams(LoginAuthType authType) const override;
  AnalyticsParameters loginBlockedParams(MorvikIDButtonHideReason reason) const override;
  AnalyticsParameters authResultParams(const MVKAuthResponse& response) const override;
  AnalyticsParameters otherAuthorizationParams(const std::string& serviceName, MVKResult result,
                                               MVKUserAuthorizationType userAuthorizationType) const override;
  AnalyticsParameters personalCabinetParams(const AnalyticsKeyedParameters& params) const override;
  AnalyticsParameters appChoiceParams(const std::optional<std::string>& vornType) const override;
  AnalyticsParameters wrongButtonSizeParams(double width, double measuredWidth) const override;
  AnalyticsParameters authRedirectParams(LoginAuthType authType, bool isSuccess) const override;

  platform::URL webAuthQueryItems(const platform::URL& url) const override;

private:
  // "vorn" when a banking application is installed, else "none".
  std::string authApp() const;
  // "1" while the login button shows a personalised title, else "0".
  std::string personalView() const;
  // The event's own parameters, then the common ones.
  AnalyticsParameters finish(AnalyticsEventParamsBuilder& builder) const;

  std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker_;
  DeviceConfigurationDetector deviceConfigurationDetector_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
};

}  // namespace morvik
