/*
 * Checks both hide reasons against their raw strings in both directions. The raw strings differ
 * from the member names, and matching is exact, so capitals or the member name itself find
 * nothing.
 */
#include "analytics/parameters/MorvikIDButtonHideReason.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

TEST(MorvikIDButtonHideReasonTest, RawValuesMatchExactly) {
  EXPECT_EQ(MorvikIDButtonHideReasonFromRawValue("blocked"), MorvikIDButtonHideReason::blacklist);
  EXPECT_EQ(MorvikIDButtonHideReasonFromRawValue("version"), MorvikIDButtonHideReason::versions);
  EXPECT_EQ(MorvikIDButtonHideReasonFromRawValue("Blocked"), std::nullopt);
  EXPECT_EQ(MorvikIDButtonHideReasonFromRawValue("blacklist"), std::nullopt);
  EXPECT_EQ(rawValue(MorvikIDButtonHideReason::blacklist), "blocked");
  EXPECT_EQ(rawValue(MorvikIDButtonHideReason::versions), "version");
}

}  // namespace
}  // namespace morvik
