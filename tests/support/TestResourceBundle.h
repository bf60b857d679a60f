#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvik::testing {

// What a test's host application ships: overrides of the SDK's
// "Localizable" texts (the stand's hosts, say), extra files for the resource
// bundle (certificates), and the host's own info dictionary.
struct TestResourceBundleOptions {
  std::map<std::string, std::string> localizableOverrides = {};
  std::vector<std::filesystem::path> extraFiles = {};
  std::map<std::string, std::string> mainBundleInfo = {};
};

// Lays out a host application's main bundle in `folder`, holding the SDK's
// resource bundle as the build made it plus the options, and makes it the
// process's main bundle. The SDK finds its resource bundle once per process,
// so a test that needs other texts runs in a process of its own (ctest runs
// every test case in its own process).
void installTestResourceBundle(const std::filesystem::path& folder, const TestResourceBundleOptions& options = {});

}  // namespace morvik::testing
