/*
 * Tests Scanner's hex scan: which texts give a number, where the scan position ends, and that
 * repeated scans resume from that position. A third test first trims non-alphanumerics from colour
 * texts and upper-cases them, then scans them.
 */
#include "platform/foundation/Scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/foundation/CharacterSet.h"
#include "platform/swift/String.h"

namespace platform {
namespace {

struct HexCase {
  const char* text;
  std::optional<std::uint64_t> value;
  std::size_t endIndex;
};

TEST(ScannerTest, ScanHexInt64) {
  // Leading whitespace is skipped and a 0x or 0X prefix is accepted. The scan stops at the first
  // non-hex digit, so "12G4" gives 0x12 with the index at 2. A bare "0x" or "0xZ" yields 0 with
  // the index just past the zero. Overflow clamps to UINT64_MAX while still consuming all the
  // digits. When no hex digit leads, the result is nullopt and the index stays at 0, even after
  // whitespace.
  const HexCase cases[] = {
      {"21A038", 0x21A038, 6},
      {"abc", 0xABC, 3},
      {"80FFFFFF", 0x80FFFFFF, 8},
      {"0x1F", 0x1F, 4},
      {"0X1f", 0x1F, 4},
      {"  \n0FF", 0xFF, 6},
      {"12G4", 0x12, 2},
      {"0xZ", 0, 1},
      {"0x", 0, 1},
      {"FFFFFFFFFFFFFFFF", UINT64_MAX, 16},
      {"10000000000000000", UINT64_MAX, 17},
      {"", std::nullopt, 0},
      {"G12", std::nullopt, 0},
      {"  ", std::nullopt, 0},
      {"#abc", std::nullopt, 0},
      {"-1", std::nullopt, 0},
  };
  for (const auto& [text, value, endIndex] : cases) {
    Scanner scanner(text);
    EXPECT_EQ(scanner.scanHexInt64(), value) << text;
    EXPECT_EQ(scanner.currentIndex(), endIndex) << text;
  }
}

TEST(ScannerTest, ScansContinueWhereTheLastStopped) {
  Scanner scanner("1F 2e");
  EXPECT_EQ(scanner.scanHexInt64(), 0x1Fu);
  EXPECT_EQ(scanner.scanHexInt64(), 0x2Eu);
  EXPECT_EQ(scanner.scanHexInt64(), std::nullopt);
}

// Colour texts go through trimming, upper-casing and a hex scan.
TEST(ScannerTest, ColourTextPipeline) {
  struct ColourCase {
    const char* text;
    const char* normalised;
    std::uint64_t value;
  };
  const ColourCase cases[] = {
      {" #abc ", "ABC", 0xABC},
      {"#21a038", "21A038", 0x21A038},
      {"F0A", "F0A", 0xF0A},
      {"80FFFFFF", "80FFFFFF", 0x80FFFFFF},
      {"#1234", "1234", 0x1234},
      {"#12-34#", "12-34", 0x12},
      {"##", "", 0},
  };
  for (const auto& [text, normalised, value] : cases) {
    const std::string cleaned = uppercased(trimmingCharacters(text, CharacterSet::alphanumerics().inverted()));
    EXPECT_EQ(cleaned, normalised) << text;
    EXPECT_EQ(Scanner(cleaned).scanHexInt64().value_or(0), value) << text;
  }
}

}  // namespace
}  // namespace platform
