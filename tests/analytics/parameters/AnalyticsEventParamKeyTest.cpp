/*
 * Checks each analytics parameter key's raw string and the lookup from a string back to a key. One
 * test pins the two non-ASCII bytes inside the event category key and shows that the all-ASCII
 * spelling is not recognised. The other round-trips every key and shows that near-miss spellings
 * find nothing.
 */
#include "analytics/parameters/AnalyticsEventParamKey.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class AnalyticsEventParamKeyTest : public testing::SdkTest {};

TEST_F(AnalyticsEventParamKeyTest, EventCategoryIsSpelledWithTheCyrillicEs) {
  const std::string_view key = rawValue(AnalyticsEventParamKey::eventCategory);

  // The literal is split after the second escape because a \x escape would otherwise swallow the
  // hex digit 'a' that follows it.
  EXPECT_EQ(std::string(key), std::string("event_\xD1\x81"
                                          "ategory"));
  // The 6 bytes of "event_", the 2 escaped bytes and the 7 of "ategory" make 15.
  ASSERT_EQ(key.size(), 15u);
  EXPECT_EQ(static_cast<unsigned char>(key[6]), 0xD1);
  EXPECT_EQ(static_cast<unsigned char>(key[7]), 0x81);
  EXPECT_EQ(AnalyticsEventParamKeyFromRawValue(key), AnalyticsEventParamKey::eventCategory);
  EXPECT_EQ(AnalyticsEventParamKeyFromRawValue("event_category"), std::nullopt);
}

TEST_F(AnalyticsEventParamKeyTest, EveryKeyReadsBackFromItsRawValueAndNothingElseMatches) {
  // Walks the enum by integer from 0 through widgetName, so it covers every key only while the
  // values are contiguous and widgetName is last.
  for (int index = 0; index <= static_cast<int>(AnalyticsEventParamKey::widgetName); ++index) {
    const auto key = static_cast<AnalyticsEventParamKey>(index);
    EXPECT_EQ(AnalyticsEventParamKeyFromRawValue(rawValue(key)), key) << rawValue(key);
  }
  EXPECT_EQ(rawValue(AnalyticsEventParamKey::typeFront), "TYPE_FRONT");
  // Here the raw value differs from the member's name.
  EXPECT_EQ(rawValue(AnalyticsEventParamKey::eventSubtype), "event_type");
  EXPECT_EQ(rawValue(AnalyticsEventParamKey::logUid), "logUid");
  // Lookup is exact: empty input, other casing, other word forms and a trailing space all miss.
  for (const char* other : {"", "typeFront", "type_front", "LogUid", "logUid "}) {
    EXPECT_EQ(AnalyticsEventParamKeyFromRawValue(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace morvik
