/*
 * Tests UUID text: random identifiers print as upper-case version 4 groups, known bytes print in
 * order, and a thousand new identifiers never repeat.
 */
#include "platform/foundation/UUID.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace platform {
namespace {

TEST(UUIDTest, TextIsUpperCaseVersion4InGroups) {
  // The version nibble must be 4 and the variant nibble one of 8, 9, A or B.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::string text = UUID().uuidString();
    EXPECT_TRUE(std::regex_match(text, form)) << text;
  }
}

TEST(UUIDTest, TextOfKnownBytes) {
  const UUID uuid({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
  EXPECT_EQ(uuid.uuidString(), "00112233-4455-6677-8899-AABBCCDDEEFF");
}

TEST(UUIDTest, EachIdentifierIsNew) {
  std::set<std::string> seen;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    EXPECT_TRUE(seen.insert(UUID().uuidString()).second);
  }
}

}  // namespace
}  // namespace platform
