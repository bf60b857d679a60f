/*
 * Runs each saved input of the strings fuzz corpus through brokenStringsInvariant and expects an
 * empty result for every one. An empty corpus fails the test.
 */
#include <gtest/gtest.h>

#include "tests/platform/foundation/bundle/StringsInvariants.h"
#include "tests/support/FuzzCorpus.h"

namespace platform {
namespace {

TEST(StringsCorpusTest, EveryCorpusInputKeepsTheStringsTablePromises) {
  const auto corpus = morvik::testing::fuzzCorpus("strings");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenStringsInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace platform
