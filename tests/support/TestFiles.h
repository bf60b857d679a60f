#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvik::testing {

// Writes the bytes to the file, making its folders; fails the test when it cannot.
void writeFile(const std::filesystem::path& file, std::string_view contents);

// The file's bytes, empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// The permission bits of a file or folder (0600, 0700, ...).
unsigned permissionBits(const std::filesystem::path& path);

}  // namespace morvik::testing
