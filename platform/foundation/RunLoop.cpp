/*
 * Adding a timer to the main run loop only tells the timer to schedule itself; the mode is
 * ignored.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Timer.h"

namespace platform {

const std::shared_ptr<RunLoop>& RunLoop::main() {
  static const auto* const loop = new std::shared_ptr<RunLoop>(new RunLoop());
  return *loop;
}

void RunLoop::add(const std::shared_ptr<Timer>& timer, Mode /*mode: a label only*/) { timer->schedule(); }

}  // namespace platform
