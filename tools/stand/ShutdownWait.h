#pragma once

#include <memory>
#include <string>

#include "platform/swift/Result.h"

namespace morvik::stand {

// Waits for the stand's end: SIGINT, SIGTERM or SIGHUP, or the end of
// standard input (the process that started the stand closed the pipe or
// exited), so that the stand never outlives whoever started it. Make it
// first in main, before any thread starts: it blocks those signals for the
// whole process, so that they arrive here instead of ending the process at
// once. Anything read from standard input is ignored. One per process; not
// copyable.
class ShutdownWait {
public:
  static platform::Result<std::unique_ptr<ShutdownWait>, std::string> prepare();
  ~ShutdownWait();
  ShutdownWait(const ShutdownWait&) = delete;
  ShutdownWait& operator=(const ShutdownWait&) = delete;

  // Blocks until the end comes; says what it was ("SIGTERM", "end of input").
  std::string wait();

private:
  explicit ShutdownWait(int signalDescriptor) : signalDescriptor_(signalDescriptor) {}

  int signalDescriptor_;
};

}  // namespace morvik::stand
