/*
 * Replays every saved input of the "cabinet" fuzz corpus and every JSON fixture under
 * fixtures/cabinet through brokenCabinetInvariant. Each input is checked on its own, and any
 * broken promise is reported along with the input's name or path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cabinet/model/CabinetInvariants.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/SdkTest.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik {
namespace {

class CabinetCorpusTest : public testing::SdkTest {};

TEST_F(CabinetCorpusTest, EveryCorpusInputKeepsTheCabinetModelPromises) {
  const auto corpus = testing::fuzzCorpus("cabinet");
  // An empty corpus would let the loop pass without checking anything.
  ASSERT_FALSE(corpus.empty());
  for (const auto& [name, bytes] : corpus) {
    EXPECT_EQ(testing::brokenCabinetInvariant(bytes), "") << name;
  }
}

// The documents and payloads the stand serves by name.
TEST_F(CabinetCorpusTest, EveryFixtureKeepsTheCabinetModelPromises) {
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(testing::sourceDirectory() / "fixtures/cabinet")) {
    // Only .json files are checked; any other files in the fixture tree are skipped.
    if (entry.path().extension() != ".json") continue;
    EXPECT_EQ(testing::brokenCabinetInvariant(testing::readFile(entry.path())), "") << entry.path();
  }
}

}  // namespace
}  // namespace morvik
