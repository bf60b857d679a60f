/*
 * File helpers for tests: write bytes while creating parent folders, read a whole file, and read a
 * path's permission bits.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace morvik::testing {

void writeFile(const std::filesystem::path& file, std::string_view contents) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
  // failed write.
  ASSERT_TRUE(stream.good()) << "cannot write " << file;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

unsigned permissionBits(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return 0;
  }
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits; a
  // path stat cannot reach gives 0.
  return status.st_mode & 07777;
}

}  // namespace morvik::testing
