/*
 * Returns folders fixed at build time by MORVIK_ macros, and makes unique temporary folders with
 * mkdtemp.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <string>

namespace morvik::testing {

std::filesystem::path sourceDirectory() { return MORVIK_SOURCE_DIR; }

std::filesystem::path testDataDirectory() { return MORVIK_TEST_DATA_DIR; }

std::filesystem::path resourceBundleDirectory() { return MORVIK_RESOURCE_BUNDLE_DIR; }

std::filesystem::path makeTemporaryDirectory(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
  // mkdtemp replaces the six X's in place, so on success the buffer holds the created path; on
  // failure an empty path is returned.
  if (mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

}  // namespace morvik::testing
