/*
 * Checks NSAttributedString's length in UTF-16 units, its per-index attributes, empty past the
 * end, and its equality by text and attribute values. It also checks NSStringSizeWithAttributes
 * under a fixed-advance test engine.
 */
#include "platform/uikit/text/NSAttributedString.h"

#include <gtest/gtest.h>

#include "platform/uikit/text/NSStringDrawing.h"
#include "tests/support/FixedAdvanceTextEngine.h"

namespace platform {
namespace {

TEST(NSAttributedStringTest, LengthCountsUTF16UnitsAndAttributesHoldInsideTheText) {
  const auto font = UIFont::systemFont(13);
  const NSAttributedString text("Ёж 👍", {.font = font, .foregroundColor = UIColor::white()});
  EXPECT_EQ(text.string(), "Ёж 👍");
  EXPECT_EQ(text.length(), 5U) << "two letters, a blank, a surrogate pair";
  EXPECT_EQ(text.attributes(0).font, font);
  EXPECT_EQ(text.attributes(4).foregroundColor, UIColor::white());
  EXPECT_EQ(text.attributes(5).font, nullptr) << "past the end";
  EXPECT_EQ(NSAttributedString("").attributes(0).font, nullptr);

  // Equality compares attribute values: a second systemFont(13) call matches, but a missing
  // foreground colour makes the texts differ.
  EXPECT_TRUE(
      text.isEqual(NSAttributedString("Ёж 👍", {.font = UIFont::systemFont(13), .foregroundColor = UIColor::white()})));
  EXPECT_FALSE(text.isEqual(NSAttributedString("Ёж 👍", {.font = font})));
}

TEST(NSAttributedStringTest, ASingleLineMeasuresByCharactersNotBytes) {
  const morvik::testing::ScopedTextEngine engine;
  const auto font = UIFont::systemFont(10);
  // A letter with a combining accent and a flag are one character each.
  EXPECT_EQ(NSStringSizeWithAttributes("e\u0301\U0001F1F7\U0001F1FAx", {.font = font}), (CGSize{15, 12}));
  EXPECT_EQ(NSStringSizeWithAttributes("ab\ncd", {.font = font}), (CGSize{10, 24}));
  EXPECT_EQ(NSStringSizeWithAttributes("", {.font = font}), (CGSize{0, 0}));
  const CGSize defaultFont = NSStringSizeWithAttributes("abcd", {});
  EXPECT_DOUBLE_EQ(defaultFont.width, 24) << "the system font of 12 by default";
  EXPECT_DOUBLE_EQ(defaultFont.height, 1.2 * 12);
}

}  // namespace
}  // namespace platform
