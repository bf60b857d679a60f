/*
 * Waits for the stand to be told to stop. prepare blocks SIGINT, SIGTERM and SIGHUP and opens a
 * signalfd for them, so those signals arrive as readable data instead of ending the process. wait
 * polls that descriptor together with standard input until a signal or the end of input arrives,
 * and returns a description of which it was.
 */
#include "tools/stand/ShutdownWait.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvik::stand {
namespace {

sigset_t shutdownSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    sigaddset(&signals, signal);
  }
  return signals;
}

}  // namespace

platform::Result<std::unique_ptr<ShutdownWait>, std::string> ShutdownWait::prepare() {
  using Prepared = platform::Result<std::unique_ptr<ShutdownWait>, std::string>;
  const sigset_t signals = shutdownSignals();
  // Blocking must come before signalfd. The mask belongs to the calling thread, and threads
  // created afterwards inherit it.
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) {
    return Prepared::failure(std::string("cannot block the stop signals: ") + std::strerror(errno));
  }
  const int descriptor = signalfd(-1, &signals, SFD_CLOEXEC);
  if (descriptor < 0) {
    return Prepared::failure(std::string("cannot wait for the stop signals: ") + std::strerror(errno));
  }
  return Prepared::success(std::unique_ptr<ShutdownWait>(new ShutdownWait(descriptor)));
}

ShutdownWait::~ShutdownWait() { close(signalDescriptor_); }

std::string ShutdownWait::wait() {
  pollfd watched[2] = {{signalDescriptor_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::string("a failed wait: ") + std::strerror(errno);
    }
    if (watched[0].revents != 0) {
      signalfd_siginfo received{};
      if (read(signalDescriptor_, &received, sizeof received) == static_cast<ssize_t>(sizeof received)) {
        // sigabbrev_np(SIGTERM) gives "TERM", so the answer reads "SIGTERM".
        return std::string("SIG") + sigabbrev_np(static_cast<int>(received.ssi_signo));
      }
    }
    if (watched[1].revents != 0) {
      char ignored[4096];
      const ssize_t count = read(STDIN_FILENO, ignored, sizeof ignored);
      // Input is read and dropped; only end of input (a count of 0) or a read error other than
      // EINTR or EAGAIN stops the wait.
      if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        return "end of input";
      }
    }
  }
}

}  // namespace morvik::stand
