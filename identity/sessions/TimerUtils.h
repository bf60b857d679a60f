#pragma once

#include <memory>

#include "identity/sessions/TimerUtilsProtocol.h"
#include "platform/foundation/Timer.h"

namespace morvik {

// A one-shot timer on the main run loop; starting another invalidates it,
// so at most one is ever armed. One instance, made by the composition root.
// Main thread only.
class TimerUtils final : public TimerUtilsProtocol {
public:
  void startTimer(std::function<void()> block, double fireDate) override;
  void invalidateTimer() override;

  const std::shared_ptr<platform::Timer>& timer() const { return timer_; }

private:
  std::shared_ptr<platform::Timer> timer_;
};

}  // namespace morvik
