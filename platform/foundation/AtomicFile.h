#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/swift/Result.h"

namespace platform {

// Whole-file reads and atomic replacement of the small private files the
// stores keep (user defaults, the keychain). A replacement writes a temporary
// file beside the target, flushes it to disk and renames it over the target,
// so a reader, another process or a crash sees the old contents or the new,
// never a mix, and a failed write leaves the old file as it was. Files, the
// temporary ones included, are created with mode 0600 and missing folders
// with mode 0700.
// Thread-safe; the only state is the rename seam tests use to inject failures.
class MORVIK_PLATFORM_EXPORT AtomicFile {
public:
  enum class ReadError { missing, unreadable };

  static Result<std::string, ReadError> read(const std::filesystem::path& file);

  // False when any step fails; the previous file is then untouched.
  static bool write(const std::filesystem::path& file, std::string_view contents);

  // Creates the folder and its missing parents, each with mode 0700.
  static bool createPrivateDirectories(const std::filesystem::path& folder);

  // Moves a file that could not be understood out of the way, to
  // "<name>.damaged" beside it, or "<name>.damaged.2", ".3", ... when
  // earlier copies are there: each copy is kept. False when it did not move.
  static bool setAside(const std::filesystem::path& file);

  // Removes the temporary files an interrupted write of `file` left beside
  // it; returns how many. Only for a caller that holds the file's lock, so
  // that no write is under way.
  static int removeStaleTemporaries(const std::filesystem::path& file);

  // Replaces rename(2) for later writes; an empty function restores it.
  using RenameFunction = std::function<int(const char* from, const char* to)>;
  static void setRenameForTesting(RenameFunction rename);
};

}  // namespace platform
