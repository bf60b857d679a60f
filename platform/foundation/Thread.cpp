/*
 * Asks the shared main loop whether the caller runs on its thread.
 */
#include "platform/foundation/Thread.h"

#include "platform/dispatch/MainLoop.h"

namespace platform {

bool Thread::isMainThread() { return MainLoop::shared().isMainThread(); }

}  // namespace platform
