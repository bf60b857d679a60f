#include "tests/support/MainLoopTest.h"

#include "platform/dispatch/MainLoop.h"

namespace morvik::testing {

MainLoopTest::MainLoopTest() { platform::MainLoop::shared().reset(platform::Clock::Mode::virtualTime); }

MainLoopTest::~MainLoopTest() {
  platform::MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
}

}  // namespace morvik::testing
