/*
 * Tests colorWithHex, which strips every character that is not a hex digit and reads the rest by
 * length. Three digits double each one ("F0A" gives 255, 0, 170), six give RGB, and eight put the
 * alpha first ("80FFFFFF" gives alpha 128). Any other digit count, including none, gives opaque
 * black, and the result is never dynamic.
 */
#include "core/appearance/HexColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace morvik {
namespace {

// Components scaled to 0 to 255, so expectations read like the hex text.
struct Bytes {
  long red, green, blue, alpha;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};
void PrintTo(const Bytes& bytes, std::ostream* stream) {
  *stream << "(" << bytes.red << ", " << bytes.green << ", " << bytes.blue << ", alpha " << bytes.alpha << ")";
}

// Rounds each component times 255, so 0x80 survives as alpha 128 despite floating-point error.
Bytes bytesOf(const platform::UIColor& color) {
  const auto rgba = color.rgba();
  return {std::lround(rgba.red * 255), std::lround(rgba.green * 255), std::lround(rgba.blue * 255),
          std::lround(rgba.alpha * 255)};
}

TEST(HexColorTest, ReadsThreeSixAndEightDigitsAndGivesOpaqueBlackForTheRest) {
  const struct {
    std::string text;
    Bytes expected;
  } cases[] = {
      {"#21A038", {33, 160, 56, 255}},
      {"F0A", {255, 0, 170, 255}},
      {"80FFFFFF", {255, 255, 255, 128}},
      {" #abc\n", {170, 187, 204, 255}},
      {"(#21a038);", {33, 160, 56, 255}},
      {"#1234", {0, 0, 0, 255}},
      {"12345", {0, 0, 0, 255}},
      {"123456789", {0, 0, 0, 255}},
      {"", {0, 0, 0, 255}},
      {"#", {0, 0, 0, 255}},
      {"XYZXYZ", {0, 0, 0, 255}},
      {"00000000", {0, 0, 0, 0}},
  };
  for (const auto& [text, expected] : cases) {
    const auto color = colorWithHex(text);
    EXPECT_FALSE(color->isDynamic());
    EXPECT_EQ(bytesOf(*color), expected) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace morvik
