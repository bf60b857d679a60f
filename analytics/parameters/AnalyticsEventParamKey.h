#pragma once

#include <optional>
#include <string_view>

namespace morvik {

// The keys of analytics event parameters. Each is sent as its raw value,
// byte for byte: "event_сategory" is spelled with the Cyrillic letter es
// (U+0441, bytes D1 81) where one would expect a Latin "c", and the collector
// files it under that spelling.
enum class AnalyticsEventParamKey {
  isSuccessAuth,
  authService,
  isUserNew,
  clientId,
  personalView,
  eventAction,
  sdkVersion,
  colorView,
  heightView,
  widthView,
  result,
  errorDescription,
  measuredWidthView,
  reason,
  authType,
  logUid,
  channel,
  clientName,
  authApp,
  partnerName,
  vornType,
  status,
  source,
  typeFront,
  value,
  eventCategory,
  showType,
  eventSubtype,
  widgetContent,
  widgetCount,
  widgetNumber,
  widgetTitle,
  widgetName,
};

std::string_view rawValue(AnalyticsEventParamKey key);

// The key whose raw value is exactly `rawValue`; nil for anything else.
std::optional<AnalyticsEventParamKey> AnalyticsEventParamKeyFromRawValue(std::string_view rawValue);

}  // namespace morvik
