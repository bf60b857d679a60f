#pragma once

#include <sys/types.h>

#include <functional>

namespace morvik::testing {

// A forked child process running `body`, whose result becomes the child's
// exit status. The child leaves with _exit, skipping the parent's exit
// handlers; fork only where the test process has no other threads.
class ChildProcess {
public:
  // Starts the child; the parent goes on at once.
  explicit ChildProcess(const std::function<int()>& body);
  // Waits for a child that was not waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The child's exit status (0 to 255), or -1 when it did not exit normally
  // or could not be started.
  int wait();

  // Starts a child and waits for it.
  static int run(const std::function<int()>& body) { return ChildProcess(body).wait(); }

private:
  pid_t pid_ = -1;
};

}  // namespace morvik::testing
