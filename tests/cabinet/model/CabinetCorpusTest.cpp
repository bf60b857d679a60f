#include "tests/cabinet/model/CabinetInvariants.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/SdkTest.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

class CabinetCorpusTest : public testing::SdkTest {};

TEST_F(CabinetCorpusTest, EveryCorpusInputKeepsTheCabinetModelPromises) {
  const auto corpus = testing::fuzzCorpus("cabinet");
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenCabinetInvariant(bytes), "") << name;
  }
}

}  // namespace
}  // namespace morvik
