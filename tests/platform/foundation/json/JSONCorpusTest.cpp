#include "tests/platform/foundation/json/JSONInvariants.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

// Every input of the JSON fuzz corpus, the seeds and whatever the fuzzer once
// broke the reader with, keeps the reader's promises.
TEST(JSONCorpusTest, EveryCorpusInputKeepsTheJSONInvariants) {
  const std::filesystem::path corpus = morvik::testing::sourceDirectory() / "tests/fuzz/corpus/json";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(testing::brokenJSONInvariant(bytes), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << corpus;
}

}  // namespace
}  // namespace platform
