/*
 * Checks how JSONDecoder reports input that is not JSON, and that it decodes any top-level value,
 * not only objects and arrays.
 */
#include "platform/foundation/json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/foundation/json/SampleRecord.h"

namespace platform::testing {
namespace {

TEST(JSONDecoderTest, TextThatIsNotJSONIsDataCorrupted) {
  for (const char* body : {"", "{", "<html>", "{\"a\":1} trailing"}) {
    const auto result = JSONDecoder().decode<SampleItem>(Data::fromString(body));
    ASSERT_TRUE(result.isFailure()) << body;
    EXPECT_EQ(result.error().kind, DecodingError::Kind::dataCorrupted) << body;
    EXPECT_TRUE(result.error().codingPath.empty());
  }
}

TEST(JSONDecoderTest, DecodesAnyTopLevelValue) {
  EXPECT_EQ(JSONDecoder().decode<std::string>(Data::fromString("\"a\\/b\"")).value(), "a/b");
  EXPECT_EQ(JSONDecoder().decode<std::optional<int>>(Data::fromString("null")).value(), std::nullopt);
  // null decodes to nullopt for an optional, but for a plain int it is valueNotFound.
  EXPECT_EQ(JSONDecoder().decode<int>(Data::fromString("null")).error().kind, DecodingError::Kind::valueNotFound);
}

}  // namespace
}  // namespace platform::testing
