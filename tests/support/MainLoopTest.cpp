#include "tests/support/MainLoopTest.h"

#include "platform/dispatch/MainLoop.h"
#include "tests/support/PresentationRefusals.h"

namespace morvik::testing {

MainLoopTest::MainLoopTest() : previousLogSink_(platform::setOSLogSink({})) {
  // The sink holds its own copy: a worker thread may still log through it
  // while the test object goes.
  platform::setOSLogSink([previous = previousLogSink_](const platform::OSLogEntry& entry) {
    failOnPresentationRefusal(entry);
    if (previous) {
      previous(entry);
    } else {
      platform::writeOSLogEntryToStandardError(entry);
    }
  });
  platform::MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
}

MainLoopTest::~MainLoopTest() {
  platform::MainLoop::shared().reset(platform::Clock::Mode::virtualTime);
  platform::setOSLogSink(previousLogSink_);
}

}  // namespace morvik::testing
