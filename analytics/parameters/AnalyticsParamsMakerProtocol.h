#pragma once

#include <map>
#include <optional>
#include <string>

#include "analytics/parameters/AnalyticsEventParamKey.h"
#include "analytics/parameters/AnalyticsEventParamsBuilder.h"
#include "analytics/parameters/MorvikIDButtonHideReason.h"
#include "core/api/MVKAuthResponse.h"
#include "core/api/MVKResult.h"
#include "core/api/MVKUserAuthorizationType.h"
#include "core/defaults/LoginAuthType.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/settings/LoginButtonSettingsProtocol.h"
#include "platform/foundation/url/URL.h"

namespace morvik {

// Parameters by key, each possibly absent, as a caller hands them over.
using AnalyticsKeyedParameters = std::map<AnalyticsEventParamKey, std::optional<std::string>>;

// Makes the parameters of each analytics event: the event's own keys, then
// the parameters common to every event, which replace a value of the same
// key. Also puts the analytics items on the web-authorization URL.
// Main thread only.
class AnalyticsParamsMakerProtocol {
public:
  virtual ~AnalyticsParamsMakerProtocol() = default;

  // Adds the common parameters: "sdkVersion", "channel", "partnerName" (when
  // the host application has a name), "clientId" and "logUid" (when the
  // settings store has them; the log uid lower-cased) and "TYPE_FRONT" = "app".
  virtual void commonParams(AnalyticsEventParamsBuilder& builder) const = 0;
  // Adds the entries that have a value, under their keys' raw values.
  virtual void mergeParams(AnalyticsEventParamsBuilder& builder, const AnalyticsKeyedParameters& params) const = 0;

  // Event 0: the button just shown, with its look.
  virtual AnalyticsParameters loginShowParams(const LoginButtonSettingsProtocol& settings) const = 0;
  // Event 2.
  virtual AnalyticsParameters loginButtonClickParams(LoginAuthType authType) const = 0;
  // Events 10 to 13.
  virtual AnalyticsParameters authPopupParams(LoginAuthType authType) const = 0;
  // Event 4.
  virtual AnalyticsParameters loginBlockedParams(MorvikIDButtonHideReason reason) const = 0;
  // Event 3.
  virtual AnalyticsParameters authResultParams(const MVKAuthResponse& response) const = 0;
  // Event 5.
  virtual AnalyticsParameters otherAuthorizationParams(const std::string& serviceName, MVKResult result,
                                                       MVKUserAuthorizationType userAuthorizationType) const = 0;
  // Events 14 to 20.
  virtual AnalyticsParameters personalCabinetParams(const AnalyticsKeyedParameters& params) const = 0;
  // Events 7 to 9, with the banking application's type name when one was chosen.
  virtual AnalyticsParameters appChoiceParams(const std::optional<std::string>& vornType) const = 0;
  // Event 1.
  virtual AnalyticsParameters wrongButtonSizeParams(double width, double measuredWidth) const = 0;
  // Event 6.
  virtual AnalyticsParameters authRedirectParams(LoginAuthType authType, bool isSuccess) const = 0;

  // The URL with "logUid" (when set), "channel", "personalizaton" and, when
  // no banking application is installed, "authApp" = "none" appended.
  virtual platform::URL webAuthQueryItems(const platform::URL& url) const = 0;
};

}  // namespace morvik
