/*
 * Checks the limits applied before cabinet content is shown: icon sizes are clamped into a range
 * and long texts are cut at a character count.
 */
#include "cabinet/bounds/ShownBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace morvik {
namespace {

TEST(ShownBoundsTest, AnIconSizeIsHeldWithinTheBounds) {
  struct Case {
    double sent;
    platform::CGFloat shown;
  };
  // Sizes are held to 16 through 200, so negatives and zero land on 16 and 1e300 and infinity on
  // 200, while NaN becomes 90.
  const Case cases[] = {{64, 64},
                        {16, 16},
                        {200, 200},
                        {-500, 16},
                        {0, 16},
                        {1e300, 200},
                        {std::numeric_limits<double>::infinity(), 200},
                        {std::nan(""), 90}};
  for (const Case& each : cases) {
    EXPECT_EQ(ShownBounds::iconSize(each.sent), each.shown) << each.sent;
  }
}

TEST(ShownBoundsTest, ALongTextIsCutAtACharacterAndEndsWithAnEllipsis) {
  const std::size_t most = ShownBounds::maximumTextCharacters;
  EXPECT_EQ(ShownBounds::text(std::nullopt), std::nullopt);
  EXPECT_EQ(ShownBounds::text(std::string(most, 'a')), std::string(most, 'a'));
  // One character past the limit cuts the text back to the limit and appends a single ellipsis
  // character.
  EXPECT_EQ(ShownBounds::text(std::string(most + 1, 'a')), std::string(most, 'a') + "…");
  std::string cyrillic;
  for (std::size_t index = 0; index < most; ++index) {
    cyrillic += "Ж";
  }
  // Each "Ж" takes two bytes in UTF-8, so a count of bytes would cut this text even though it is
  // exactly at the limit.
  EXPECT_EQ(ShownBounds::text(cyrillic), cyrillic) << "characters, not bytes, count";
  EXPECT_EQ(ShownBounds::text(cyrillic + "Ж"), cyrillic + "…");
}

}  // namespace
}  // namespace morvik
