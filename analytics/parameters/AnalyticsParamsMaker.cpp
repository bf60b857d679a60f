/*
 * Builds each analytics event's parameter map: the event's own entries first, then, through
 * finish, the common entries that overwrite any of the same key. Values come from the settings
 * store, the banking-application checker, the device detector and the resource bundles, read again
 * on every call, so consecutive events can differ. webAuthQueryItems puts a subset of the same
 * values on a URL instead of into a map.
 */
#include "analytics/parameters/AnalyticsParamsMaker.h"

#include <utility>

#include "core/resources/ResourceBundle.h"
#include "core/resources/StringTable.h"
#include "core/url/URLQueryHelpers.h"
#include "platform/swift/Double.h"
#include "platform/swift/String.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;

// The raw colour-style value that reports "white"; any other value reports "green".
constexpr int kWhiteButtonStyle = 1;

// The parameter is the login type's raw string.
std::string authTypeValue(LoginAuthType authType) { return std::string(rawValue(authType)); }

// An unknown result is sent as the string "null", not left out.
std::string isSuccessAuthValue(MVKResult result) {
  switch (result) {
    case MVKResult::success:
      return "true";
    case MVKResult::failure:
      return "false";
    case MVKResult::unknown:
      break;
  }
  return "null";
}

// The mapping here inverts the naming: an existing user gives "false" and a new user "true";
// unknown gives the string "null".
std::string isUserNewValue(MVKUserAuthorizationType type) {
  switch (type) {
    case MVKUserAuthorizationType::existingUser:
      return "false";
    case MVKUserAuthorizationType::newUser:
      return "true";
    case MVKUserAuthorizationType::unknown:
      break;
  }
  return "null";
}

// "colorView", "heightView" and "widthView" of the button's look.
void addButtonLook(AnalyticsEventParamsBuilder& builder, const LoginButtonSettingsProtocol& settings) {
  builder.add(Key::colorView, settings.colorStyleRawValue() == kWhiteButtonStyle ? "white" : "green");
  // Sizes are sent as the text form of the double, not as numbers.
  builder.add(Key::heightView, platform::doubleDescription(settings.height()));
  builder.add(Key::widthView, platform::doubleDescription(settings.width()));
}

}  // namespace

AnalyticsParamsMaker::AnalyticsParamsMaker(std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker,
                                           DeviceConfigurationDetector deviceConfigurationDetector,
                                           std::shared_ptr<StaticStorageServiceProtocol> staticStorageService)
    : vornChecker_(std::move(vornChecker)),
      deviceConfigurationDetector_(deviceConfigurationDetector),
      staticStorageService_(std::move(staticStorageService)) {}

void AnalyticsParamsMaker::commonParams(AnalyticsEventParamsBuilder& builder) const {
  // The common iOS label, a space, then the bundle version; if there is no version, the value ends
  // with the trailing space.
  builder.add(Key::sdkVersion,
              StringTable::text(StringTable::Plain::commonIos) + " " + ResourceBundle::sdkVersion().value_or(""));
  builder.add(Key::channel, deviceConfigurationDetector_.deviceType());
  // partnerName, clientId and logUid are added only when their source has a value, so they can be
  // missing from an event.
  if (auto partnerName = ResourceBundle::hostAppName()) {
    builder.add(Key::partnerName, std::move(*partnerName));
  }
  if (auto clientId = staticStorageService_->clientId()) {
    builder.add(Key::clientId, std::move(*clientId));
  }
  if (const auto logUid = staticStorageService_->logUid()) {
    // Lower-cased here and in webAuthQueryItems, so the event and the URL carry the same spelling.
    builder.add(Key::logUid, platform::lowercased(*logUid));
  }
  // Every event ends with "TYPE_FRONT" = "app", whatever was set before.
  builder.add(Key::typeFront, "app");
}

void AnalyticsParamsMaker::mergeParams(AnalyticsEventParamsBuilder& builder,
                                       const AnalyticsKeyedParameters& params) const {
  // The map is ordered by key, and absent values are skipped, which leaves an earlier value for
  // that key in place.
  for (const auto& [key, value] : params) {
    if (value) {
      builder.add(key, *value);
    }
  }
}

AnalyticsParameters AnalyticsParamsMaker::loginShowParams(const LoginButtonSettingsProtocol& settings) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::personalView, personalView());
  // The look comes from the settings passed in, not from the ones in the store.
  addButtonLook(builder, settings);
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::loginButtonClickParams(LoginAuthType authType) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::eventAction, "MorvikID Login Button Click");
  builder.add(Key::personalView, personalView());
  // The click reads the stored button settings; when there are none, colour, height and width are
  // missing from the event.
  if (const auto settings = staticStorageService_->loginButtonSettings()) {
    addButtonLook(builder, *settings);
  }
  builder.add(Key::authType, authTypeValue(authType));
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::authPopupParams(LoginAuthType authType) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::authType, authTypeValue(authType));
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::loginBlockedParams(MorvikIDButtonHideReason reason) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::eventAction, "MorvikID Login Blocked");
  builder.add(Key::reason, std::string(rawValue(reason)));
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::authResultParams(const MVKAuthResponse& response) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::personalView, personalView());
  // errorDescription and result are chosen independently, so a response can report both an error
  // and "success".
  if (response.error()) {
    builder.add(Key::errorDescription, *response.error());
  }
  builder.add(Key::result, response.isSuccess() ? "success" : "fail");
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::otherAuthorizationParams(
    const std::string& serviceName, MVKResult result, MVKUserAuthorizationType userAuthorizationType) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::personalView, personalView());
  builder.add(Key::isSuccessAuth, isSuccessAuthValue(result));
  builder.add(Key::isUserNew, isUserNewValue(userAuthorizationType));
  builder.add(Key::authService, serviceName);
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

// The cabinet's events carry "TYPE_FRONT" = "app" like every other: the
// common parameters set it last.
AnalyticsParameters AnalyticsParamsMaker::personalCabinetParams(const AnalyticsKeyedParameters& params) const {
  // These two entries are defaults: the merge below can overwrite authType or event_сategory. No
  // authApp or personalView is added unless the caller passes them.
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::authType, authTypeValue(LoginAuthType::morvikID));
  builder.add(Key::eventCategory, "KYV");
  mergeParams(builder, params);
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::appChoiceParams(const std::optional<std::string>& vornType) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::personalView, personalView());
  // vornType appears only when a type name was chosen.
  if (vornType) {
    builder.add(Key::vornType, *vornType);
  }
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::wrongButtonSizeParams(double width, double measuredWidth) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::eventAction, "MorvikID Wrong Button Size");
  // Both widths are sent as text so the mismatch can be compared on the collector side.
  builder.add(Key::measuredWidthView, platform::doubleDescription(measuredWidth));
  builder.add(Key::widthView, platform::doubleDescription(width));
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

AnalyticsParameters AnalyticsParamsMaker::authRedirectParams(LoginAuthType authType, bool isSuccess) const {
  AnalyticsEventParamsBuilder builder;
  builder.add(Key::authType, authTypeValue(authType));
  // source is always "vorn" for redirects, whether the banking application is installed or not.
  builder.add(Key::status, isSuccess ? "success" : "fail");
  builder.add(Key::source, "vorn");
  builder.add(Key::authApp, authApp());
  return finish(builder);
}

platform::URL AnalyticsParamsMaker::webAuthQueryItems(const platform::URL& url) const {
  const auto logUid = staticStorageService_->logUid();
  // logUid is lower-cased as in the events.
  platform::URL result = appendingQueryItem(
      url, rawValue(Key::logUid), logUid ? std::optional<std::string>(platform::lowercased(*logUid)) : std::nullopt);
  result = appendingQueryItem(result, rawValue(Key::channel), deviceConfigurationDetector_.deviceType());
  // Spelled as the authorization page reads it.
  result = appendingQueryItem(result, "personalizaton", staticStorageService_->isPersonalized() ? "true" : "false");
  // Unlike the events, which always carry authApp, the URL gets it only as "none"; when the
  // application is installed the key is left off.
  if (!vornChecker_->isVornInstalled()) {
    result = appendingQueryItem(result, rawValue(Key::authApp), "none");
  }
  return result;
}

// The checker is asked anew on every call, so the value follows installs and removals.
std::string AnalyticsParamsMaker::authApp() const { return vornChecker_->isVornInstalled() ? "vorn" : "none"; }

std::string AnalyticsParamsMaker::personalView() const { return staticStorageService_->isPersonalized() ? "1" : "0"; }

AnalyticsParameters AnalyticsParamsMaker::finish(AnalyticsEventParamsBuilder& builder) const {
  // Common values are added last and win: a "channel" merged in by a caller would be replaced by
  // the detector's value.
  commonParams(builder);
  return builder.params();
}

}  // namespace morvik
