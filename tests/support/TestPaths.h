#pragma once

#include <filesystem>

namespace morvik::testing {

// The project's source folder, for fixtures committed beside the tests.
std::filesystem::path sourceDirectory();

// A folder for files the build makes for tests (bundles, certificates).
std::filesystem::path testDataDirectory();

// The SDK's resource bundle as the build assembles it.
std::filesystem::path resourceBundleDirectory();

// A fresh, empty folder under the system temporary folder, removed by the caller.
std::filesystem::path makeTemporaryDirectory(const char* prefix);

}  // namespace morvik::testing
