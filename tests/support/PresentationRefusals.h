#pragma once

#include "platform/oslog/OSLog.h"

namespace morvik::testing {

// The platform's refusals to present or dismiss a view controller ("which is
// already presenting", "while a presentation or dismiss is in progress",
// ...): a screen the code meant to show never came, whatever the test then
// checks. Every test on the main loop (MainLoopTest) fails on one, and so
// does a test that captures the log (OSLogCapture) unless it says it
// provokes them.
bool isPresentationRefusal(const platform::OSLogEntry& entry);

// Fails the current test when the entry is such a refusal. Any thread.
void failOnPresentationRefusal(const platform::OSLogEntry& entry);

}  // namespace morvik::testing
