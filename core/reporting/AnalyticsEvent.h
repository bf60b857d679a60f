#pragma once

#include <cstdint>
#include <string_view>

namespace morvik {

// The click-stream events the SDK reports, one byte each.
enum class AnalyticsEvent : std::uint8_t {
  loginShow = 0,
  wrongButtonSize = 1,
  loginButtonClick = 2,
  loginAuthResult = 3,
  loginBlocked = 4,
  otherAuthorization = 5,
  authRedirect = 6,
  showChoice = 7,
  cancelChoice = 8,
  clickChoice = 9,
  authPopupShow = 10,
  authPopupClose = 11,
  authPopupClickVorn = 12,
  authPopupClickWeb = 13,
  personalCabinetUserInfoWidget = 14,
  personalCabinetProfitsWidget = 15,
  personalCabinetHotKeysWidget = 16,
  errorScreen = 17,
  personalCabinetPopupScreen = 18,
  personalCabinetPopupError = 19,
  personalCabinetProfileScreen = 20,
};

// The name sent for the event, exactly as the collector expects it.
std::string_view name(AnalyticsEvent event);

}  // namespace morvik
