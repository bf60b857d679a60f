/*
 * Reads whole files and replaces them through a temporary file that is written, fsynced and
 * renamed over the target, followed by an fsync of the folder. Renaming goes through `renameFile`,
 * whose override tests install under a mutex. The other helpers create private folders, move a
 * damaged file to an unused ".damaged" name, and sweep leftover temporaries matching the mkstemp
 * pattern used by `write`.
 */
#include "platform/foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {

// mkstemp replaces the trailing "XXXXXX" of the name.
constexpr std::size_t temporarySuffixLength = 6;

std::mutex renameMutex;
AtomicFile::RenameFunction renameOverride;

int renameFile(const char* from, const char* to) {
  AtomicFile::RenameFunction override;
  {
    std::lock_guard lock(renameMutex);
    override = renameOverride;
  }
  // The override is copied under the mutex and called outside it, so a concurrent
  // `setRenameForTesting` cannot replace it mid-call.
  return override ? override(from, to) : std::rename(from, to);
}

// Loops on partial writes: 10000 bytes with a write of 4096 leaves 5904 for the next call. EINTR
// retries; any other error returns false.
bool writeAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename itself lives in the folder: flushing it makes the new name durable.
void syncDirectory(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);
    ::close(descriptor);
  }
}

}  // namespace

Result<std::string, AtomicFile::ReadError> AtomicFile::read(const std::filesystem::path& file) {
  using Outcome = Result<std::string, ReadError>;
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    // Only ENOENT counts as missing; any other open failure is unreadable.
    return Outcome::failure(errno == ENOENT ? ReadError::missing : ReadError::unreadable);
  }
  std::string contents;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      ::close(descriptor);
      return Outcome::failure(ReadError::unreadable);
    }
    // A zero count is end of file; each iteration appends at most 16 KiB.
    if (count == 0) {
      break;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  return Outcome::success(std::move(contents));
}

bool AtomicFile::write(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path folder = file.parent_path();
  if (!createPrivateDirectories(folder)) {
    return false;
  }
  // Example: "settings" becomes "settings.XXXXXX", whose six X's mkstemp replaces in place.
  std::string temporary = file.string() + "." + std::string(temporarySuffixLength, 'X');
  const int descriptor = ::mkstemp(temporary.data());  // mode 0600
  if (descriptor < 0) {
    return false;
  }
  // The data is flushed before the rename, so the target's name never points at contents still
  // unwritten.
  const bool written = writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  // On any failure the temporary is removed, and the target is untouched because no rename took
  // place.
  if (!written || !closed || renameFile(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncDirectory(folder);
  return true;
}

bool AtomicFile::createPrivateDirectories(const std::filesystem::path& folder) {
  if (folder.empty()) {
    return true;  // the working folder
  }
  std::filesystem::path partial;
  for (const auto& component : folder) {
    partial /= component;
    // EEXIST is tolerated, so existing folders keep their modes. It also occurs for a non-folder,
    // which the final check catches.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
  }
  std::error_code error;
  return std::filesystem::is_directory(folder, error);
}

bool AtomicFile::setAside(const std::filesystem::path& file) {
  constexpr int mostCopies = 1000;
  for (int copy = 1; copy <= mostCopies; ++copy) {
    // Copy 1 is "<name>.damaged" and copy 2 is "<name>.damaged.2". RENAME_NOREPLACE fails with
    // EEXIST on a taken name, so the next number is tried and no copy is overwritten.
    const std::string damaged = file.string() + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, damaged.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    // Any other error, such as a missing file, ends the search. After 1000 taken names the loop
    // gives up.
    if (errno != EEXIST) {
      return false;
    }
  }
  return false;
}

int AtomicFile::removeStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".";
  const auto isTemporaryName = [&prefix](const std::string& name) {
    // mkstemp's six letters or digits after the target's name and a dot
    return name.size() == prefix.size() + temporarySuffixLength && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char character) {
             return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
                    (character >= 'a' && character <= 'z');
           });
  };
  std::error_code error;
  std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), error);
  int removed = 0;
  // Iteration stops on the first directory error. An unlink that fails is simply not counted.
  for (const auto end = std::filesystem::directory_iterator(); !error && entries != end; entries.increment(error)) {
    if (isTemporaryName(entries->path().filename().string()) && ::unlink(entries->path().c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

void AtomicFile::setRenameForTesting(RenameFunction rename) {
  std::lock_guard lock(renameMutex);
  renameOverride = std::move(rename);
}

}  // namespace platform
