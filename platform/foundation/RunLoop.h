#pragma once

#include <memory>

#include "platform/PlatformExport.h"

namespace platform {

class Timer;

// The main thread's run loop as the platform presents it: timers are added
// to it in a mode. Modes are labels here (every mode runs on every turn);
// the loop itself is MainLoop. Main thread only; a process-wide object never
// destroyed.
class MORVIK_PLATFORM_EXPORT RunLoop {
public:
  // `defaultMode` is the platform's `.default`, a keyword in C++.
  enum class Mode { defaultMode, common };

  static const std::shared_ptr<RunLoop>& main();

  // Schedules the timer for its fire date (at once when that has passed).
  // Adding a scheduled or invalidated timer changes nothing.
  void add(const std::shared_ptr<Timer>& timer, Mode mode);

private:
  RunLoop() = default;
};

}  // namespace platform
