/*
 * Replays each input of the "webpage" fuzz corpus through brokenWebPageInvariant, naming the input
 * on failure; an empty corpus fails outright instead of passing with nothing checked.
 */
#include <gtest/gtest.h>

#include "tests/platform/webkit/page/WebPageInvariants.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

class WebPageCorpusTest : public morvik::testing::MainLoopTest {};

TEST_F(WebPageCorpusTest, EveryCorpusInputKeepsTheWebPagePromises) {
  const auto corpus = morvik::testing::fuzzCorpus("webpage");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenWebPageInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace platform
