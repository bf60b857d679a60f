/*
 * Replays every saved "callback" fuzz input through brokenCallbackInvariant and expects no broken
 * promise; an empty corpus fails rather than passing vacuously.
 */
#include <gtest/gtest.h>

#include "tests/identity/callback/CallbackInvariants.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class CallbackCorpusTest : public testing::SdkTest {};

TEST_F(CallbackCorpusTest, EveryCorpusInputKeepsTheCallbackPromises) {
  const auto corpus = testing::fuzzCorpus("callback");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenCallbackInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace morvik
