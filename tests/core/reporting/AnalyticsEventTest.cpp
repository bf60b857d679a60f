/*
 * Pins every analytics event to its one-byte numeric code and the exact name string it reports,
 * one table row per event, so a renamed, reordered or renumbered event fails here.
 */
#include "core/reporting/AnalyticsEvent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class AnalyticsEventTest : public testing::SdkTest {};

// The names differ in spacing and case from one event to the next, and the
// collector matches them exactly: every event is checked for its one-byte
// code and its name.
TEST_F(AnalyticsEventTest, EveryEventHasItsCodeAndTheNameTheCollectorKnows) {
  // Codes run from 0 to 20 with no gaps, in the order the rows list the events.
  const struct {
    AnalyticsEvent event;
    std::uint8_t code;
    std::string_view name;
  } rows[] = {
      {AnalyticsEvent::loginShow, 0, "MorvikID Login Show"},
      {AnalyticsEvent::wrongButtonSize, 1, "MorvikID Wrong Button Size"},
      {AnalyticsEvent::loginButtonClick, 2, "MorvikID Login Button Click"},
      {AnalyticsEvent::loginAuthResult, 3, "MorvikID Login Auth Result"},
      {AnalyticsEvent::loginBlocked, 4, "MorvikID Login Blocked"},
      {AnalyticsEvent::otherAuthorization, 5, "Other Authorization"},
      {AnalyticsEvent::authRedirect, 6, "Morvik ID Auth Redirect"},
      {AnalyticsEvent::showChoice, 7, "MorvikID show choice"},
      {AnalyticsEvent::cancelChoice, 8, "MorvikID cancel choice"},
      {AnalyticsEvent::clickChoice, 9, "MorvikID click choice"},
      {AnalyticsEvent::authPopupShow, 10, "Morvik ID Auth Popup Show"},
      {AnalyticsEvent::authPopupClose, 11, "Morvik ID Auth Popup Close"},
      {AnalyticsEvent::authPopupClickVorn, 12, "Morvik ID Auth Popup Click Vorn"},
      {AnalyticsEvent::authPopupClickWeb, 13, "Morvik ID Auth Popup Click Web"},
      {AnalyticsEvent::personalCabinetUserInfoWidget, 14, "MVK_KYV_UserInfo widget"},
      {AnalyticsEvent::personalCabinetProfitsWidget, 15, "MVK_KYV_Profits widget"},
      {AnalyticsEvent::personalCabinetHotKeysWidget, 16, "MVK_KYV_HotKeys widget"},
      {AnalyticsEvent::errorScreen, 17, "MVK_Error screen"},
      {AnalyticsEvent::personalCabinetPopupScreen, 18, "MVK_KYV_Popup screen"},
      {AnalyticsEvent::personalCabinetPopupError, 19, "MVK_KYV_Popup error"},
      {AnalyticsEvent::personalCabinetProfileScreen, 20, "MVK_KYV_Profile screen"},
  };
  for (const auto& row : rows) {
    // The cast reads the event's underlying byte, and each failure message names the row it came
    // from.
    EXPECT_EQ(static_cast<std::uint8_t>(row.event), row.code) << row.name;
    // Names are compared character for character, so the spaced and unspaced prefixes and the
    // mixed case must match exactly.
    EXPECT_EQ(name(row.event), row.name) << "code " << int(row.code);
  }
}

}  // namespace
}  // namespace morvik
