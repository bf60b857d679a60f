#pragma once

#include <filesystem>

namespace platform {

// An advisory lock (flock) on a lock file beside a store, held while the
// object lives; the file is made owner-only when missing. Each lock opens
// the file anew, so threads of one process exclude each other as processes
// do. Not copyable; one thread uses it.
class FileLock {
public:
  enum class Access { shared, exclusive };

  FileLock(const std::filesystem::path& file, Access access);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // False when the file could not be opened or locked.
  bool isHeld() const { return descriptor_ >= 0; }

private:
  int descriptor_ = -1;
};

}  // namespace platform
