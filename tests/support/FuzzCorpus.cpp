/*
 * Reads every file of one fuzz corpus folder under the source tree into memory as raw bytes,
 * paired with its file name. It sorts the pairs so that the replay order does not depend on the
 * order of the directory listing.
 */
#include "tests/support/FuzzCorpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/TestPaths.h"

namespace morvik::testing {

std::vector<std::pair<std::string, std::string>> fuzzCorpus(const std::string& name) {
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(sourceDirectory() / "tests/fuzz/corpus" / name)) {
    std::ifstream file(entry.path(), std::ios::binary);
    inputs.emplace_back(entry.path().filename().string(),
                        std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
  }
  std::ranges::sort(inputs);
  return inputs;
}

}  // namespace morvik::testing
