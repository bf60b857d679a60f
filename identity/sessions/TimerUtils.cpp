/*
 * Holds at most one one-shot timer in timer_. startTimer first invalidates the held timer, then
 * schedules the block after the time left until the given absolute date.
 */
#include "identity/sessions/TimerUtils.h"

#include <string>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "platform/foundation/Date.h"

namespace morvik {

void TimerUtils::startTimer(std::function<void()> block, double fireDate) {
  invalidateTimer();
  // For example, a date 600 seconds ahead gives an interval of 600; a date already past gives a
  // negative interval.
  const double interval = fireDate - platform::Date().timeIntervalSinceReferenceDate();
  timer_ = platform::Timer::scheduledTimer(interval, false, [block = std::move(block)](platform::Timer&) { block(); });
  diagnostic("🆔⏰▶️ Таймер запущен на время: " + std::to_string(interval));
}

void TimerUtils::invalidateTimer() {
  if (timer_) {
    timer_->invalidate();
    timer_.reset();
  }
}

}  // namespace morvik
