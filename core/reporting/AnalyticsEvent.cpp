/*
 * Maps each analytics event to the name sent for it by indexing a fixed table with the event's
 * numeric value.
 */
#include "core/reporting/AnalyticsEvent.h"

#include <array>

namespace morvik {

std::string_view name(AnalyticsEvent event) {
  // Position must equal the enumerator's value: clickChoice = 9 reads "MorvikID click choice". A
  // new event needs its name at the same index, and the size must grow with it.
  static constexpr std::array<std::string_view, 21> kNames{
      "MorvikID Login Show",
      "MorvikID Wrong Button Size",
      "MorvikID Login Button Click",
      "MorvikID Login Auth Result",
      "MorvikID Login Blocked",
      "Other Authorization",
      "Morvik ID Auth Redirect",
      "MorvikID show choice",
      "MorvikID cancel choice",
      "MorvikID click choice",
      "Morvik ID Auth Popup Show",
      "Morvik ID Auth Popup Close",
      "Morvik ID Auth Popup Click Vorn",
      "Morvik ID Auth Popup Click Web",
      "MVK_KYV_UserInfo widget",
      "MVK_KYV_Profits widget",
      "MVK_KYV_HotKeys widget",
      "MVK_Error screen",
      "MVK_KYV_Popup screen",
      "MVK_KYV_Popup error",
      "MVK_KYV_Profile screen",
  };
  return kNames[static_cast<std::size_t>(event)];
}

}  // namespace morvik
