/*
 * Replays every stored fuzz input for the keychain store format and expects each to keep the
 * store's round-trip promises, naming any input that breaks one.
 */
#include <gtest/gtest.h>

#include "tests/platform/security/keychain/KeychainStoreInvariants.h"
#include "tests/support/FuzzCorpus.h"

namespace platform {
namespace {

TEST(KeychainStoreCorpusTest, EveryCorpusInputKeepsTheStoreFormatPromises) {
  const auto corpus = morvik::testing::fuzzCorpus("keychainstore");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenKeychainStoreInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace platform
