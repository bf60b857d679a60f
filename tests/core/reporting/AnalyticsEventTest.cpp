#include "core/reporting/AnalyticsEvent.h"

#include "tests/support/SdkTest.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

class AnalyticsEventTest : public testing::SdkTest {};

// The names differ in spacing and case from one event to the next; the
// collector matches them exactly.
TEST_F(AnalyticsEventTest, NamesAreSentAsTheCollectorKnowsThem) {
  EXPECT_EQ(name(AnalyticsEvent::loginShow), "MorvikID Login Show");
  EXPECT_EQ(name(AnalyticsEvent::authRedirect), "Morvik ID Auth Redirect");
  EXPECT_EQ(name(AnalyticsEvent::showChoice), "MorvikID show choice");
  EXPECT_EQ(name(AnalyticsEvent::authPopupClickVorn), "Morvik ID Auth Popup Click Vorn");
  EXPECT_EQ(name(AnalyticsEvent::authPopupClickWeb), "Morvik ID Auth Popup Click Web");
  EXPECT_EQ(name(AnalyticsEvent::personalCabinetProfileScreen), "MVK_KYV_Profile screen");
}

}  // namespace
}  // namespace morvik
