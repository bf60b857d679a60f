#include "tests/platform/foundation/url/URLInvariants.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

// Every input of the URL fuzz corpus, the seeds and whatever the fuzzer once
// broke the parser with, keeps every promise of the URL types.
TEST(URLCorpusTest, EveryCorpusInputKeepsTheURLInvariants) {
  const std::filesystem::path corpus = morvik::testing::sourceDirectory() / "tests/fuzz/corpus/url";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(testing::brokenURLInvariant(text), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << corpus;
}

}  // namespace
}  // namespace platform
