/*
 * Replays each stored fuzz input through brokenHTTPAnswerInvariant and expects an empty string
 * back, naming any input that breaks a promise. An empty corpus fails rather than passing with
 * nothing checked.
 */
#include <gtest/gtest.h>

#include "tests/platform/foundation/urlsession/transport/HTTPAnswerInvariants.h"
#include "tests/support/FuzzCorpus.h"

namespace platform {
namespace {

TEST(HTTPAnswerCorpusTest, EveryCorpusInputKeepsTheAnswerHeadPromises) {
  const auto corpus = morvik::testing::fuzzCorpus("httpanswer");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenHTTPAnswerInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace platform
