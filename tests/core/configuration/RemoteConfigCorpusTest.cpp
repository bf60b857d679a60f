/*
 * Runs every stored fuzz input for the remote configuration through the shared invariant checker,
 * reporting any input whose result is not empty by its name.
 */
#include <gtest/gtest.h>

#include "tests/core/configuration/RemoteConfigInvariants.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class RemoteConfigCorpusTest : public testing::SdkTest {};

TEST_F(RemoteConfigCorpusTest, EveryCorpusInputKeepsTheConfigurationPromises) {
  const auto corpus = testing::fuzzCorpus("remoteconfig");
  // An empty corpus would let the loop pass without checking anything, so it fails outright.
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenRemoteConfigInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace morvik
