#include <gtest/gtest.h>

#include "tests/platform/foundation/url/URLInvariants.h"
#include "tests/support/FuzzCorpus.h"

namespace platform {
namespace {

// Every input of the URL fuzz corpus, the seeds and whatever the fuzzer once
// broke the parser with, keeps the parser's promises.
TEST(URLCorpusTest, EveryCorpusInputKeepsTheURLInvariants) {
  const auto corpus = morvik::testing::fuzzCorpus("url");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenURLInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace platform
