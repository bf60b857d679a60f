#pragma once

#include <functional>

namespace morvik {

// Holds the one keep-alive timer of the session service. Main thread only.
class TimerUtilsProtocol {
public:
  virtual ~TimerUtilsProtocol() = default;

  // Fires the block once at the date (seconds since 2001-01-01 UTC; a past
  // date fires at once), replacing and invalidating the timer held before.
  virtual void startTimer(std::function<void()> block, double fireDate) = 0;
  // The held timer never fires; harmless without one.
  virtual void invalidateTimer() = 0;
};

}  // namespace morvik
