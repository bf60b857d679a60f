/*
 * Takes an flock lock in the constructor and releases it by closing the descriptor in the
 * destructor. On any failure the descriptor is set to -1, which isHeld reports.
 */
#include "platform/foundation/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::FileLock(const std::filesystem::path& file, Access access) {
  // O_RDWR with O_CREAT makes the file when missing. O_CLOEXEC keeps child processes from
  // inheriting the descriptor and, with it, the lock.
  descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ < 0) {
    return;
  }
  const int operation = access == Access::exclusive ? LOCK_EX : LOCK_SH;
  // flock blocks until the lock is granted and is retried when a signal interrupts the wait.
  while (::flock(descriptor_, operation) != 0) {
    if (errno != EINTR) {
      ::close(descriptor_);
      descriptor_ = -1;
      return;
    }
  }
}

FileLock::~FileLock() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);  // releases the lock
  }
}

}  // namespace platform
