#pragma once

#include <string>
#include <utility>
#include <vector>

namespace morvik::testing {

// Every input of the fuzz corpus `name` (tests/fuzz/corpus/<name>/): the
// seeds and the inputs that once broke a target, kept so that the normal
// test run replays them. Pairs of file name and bytes, by file name.
std::vector<std::pair<std::string, std::string>> fuzzCorpus(const std::string& name);

}  // namespace morvik::testing
