#include <gtest/gtest.h>

#include "tests/platform/foundation/json/JSONInvariants.h"
#include "tests/support/FuzzCorpus.h"

namespace platform {
namespace {

// Every input of the JSON fuzz corpus, the seeds and whatever the fuzzer once
// broke the reader with, keeps the reader's promises.
TEST(JSONCorpusTest, EveryCorpusInputKeepsTheJSONInvariants) {
  const auto corpus = morvik::testing::fuzzCorpus("json");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenJSONInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace platform
