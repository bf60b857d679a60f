/*
 * Tests the raw-value conversions of the public enumerations and the service names analytics
 * sends.
 */
#include <gtest/gtest.h>

#include "identity/api/MVKAuthServiceType.h"
#include "identity/api/MVKOpenInType.h"
#include "identity/api/MVKResult.h"
#include "identity/api/MVKUserAuthorizationType.h"

namespace morvik {
namespace {

// Each integer enumeration accepts exactly its declared range, 0 to 2 or 0 to 11 here. It returns
// nullopt just past either end rather than clamping.
TEST(PublicEnumerationsTest, IntegerEnumerationsAcceptOnlyTheirRawValues) {
  EXPECT_EQ(MVKUserAuthorizationTypeFromRawValue(0), MVKUserAuthorizationType::existingUser);
  EXPECT_EQ(MVKUserAuthorizationTypeFromRawValue(2), MVKUserAuthorizationType::unknown);
  EXPECT_EQ(MVKUserAuthorizationTypeFromRawValue(3), std::nullopt);
  EXPECT_EQ(MVKUserAuthorizationTypeFromRawValue(-1), std::nullopt);

  EXPECT_EQ(MVKResultFromRawValue(0), MVKResult::success);
  EXPECT_EQ(MVKResultFromRawValue(2), MVKResult::unknown);
  EXPECT_EQ(MVKResultFromRawValue(3), std::nullopt);
  EXPECT_EQ(MVKResultFromRawValue(-1), std::nullopt);

  EXPECT_EQ(MVKAuthServiceTypeFromRawValue(0), MVKAuthServiceType::yandex);
  EXPECT_EQ(MVKAuthServiceTypeFromRawValue(11), MVKAuthServiceType::local);
  EXPECT_EQ(MVKAuthServiceTypeFromRawValue(12), std::nullopt);
  EXPECT_EQ(MVKAuthServiceTypeFromRawValue(-1), std::nullopt);
}

// The string conversion is case-sensitive: "WebView" does not match "webview".
TEST(PublicEnumerationsTest, OpenInTypeMatchesItsRawValuesExactly) {
  EXPECT_EQ(MVKOpenInTypeFromRawValue("webview"), MVKOpenInType::webView);
  EXPECT_EQ(MVKOpenInTypeFromRawValue("browser"), MVKOpenInType::browser);
  EXPECT_EQ(MVKOpenInTypeFromRawValue("WebView"), std::nullopt);
}

TEST(PublicEnumerationsTest, AuthServiceNamesAsAnalyticsSendsThem) {
  const char* const names[] = {"Yandex", "Google",    "Apple",     "Facebook", "VK",       "OK",
                               "Avito",  "Instagram", "GosUslugi", "Mail.com", "MyMoscow", "Local"};
  // Walks every raw value from 0 to 11. The dereference relies on each value being valid, which
  // the first test checks at both ends of the range.
  for (int raw = 0; raw <= 11; ++raw) {
    EXPECT_EQ(serviceName(*MVKAuthServiceTypeFromRawValue(raw)), names[raw]) << "raw value " << raw;
  }
}

}  // namespace
}  // namespace morvik
