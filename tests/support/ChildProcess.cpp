/*
 * Runs a function in a forked child and reads back its exit status, retrying waitpid when a signal
 * interrupts it.
 */
#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace morvik::testing {

ChildProcess::ChildProcess(const std::function<int()>& body) {
  pid_ = ::fork();
  if (pid_ == 0) {
    ::_exit(body());
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    wait();
  }
}

int ChildProcess::wait() {
  if (pid_ <= 0) {
    return -1;
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      pid_ = -1;
      return -1;
    }
  }
  pid_ = -1;
  // Only the low byte of the child's result survives: a body returning 300 reads back as 44.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace morvik::testing
