/*
 * Applies one basic animation step to the presentation layer. A missing from value is read from
 * the presentation layer and a missing to value from the model layer. The time fraction goes
 * through progressAt, and the interpolated value is written back.
 */
#include "platform/quartzcore/animation/CABasicAnimation.h"

#include "platform/quartzcore/CALayer.h"

namespace platform {

std::shared_ptr<CAAnimation> CABasicAnimation::copy() const { return make<CABasicAnimation>(*this); }

void CABasicAnimation::applyAt(TimeInterval localTime, TimeInterval duration, CALayer& presentation,
                               const CALayer& model) const {
  const std::optional<CAAnimationValue> from = fromValue_ ? fromValue_ : presentation.valueForKeyPath(keyPath());
  const std::optional<CAAnimationValue> to = toValue_ ? toValue_ : model.valueForKeyPath(keyPath());
  if (!from || !to) {
    return;
  }
  // With zero or negative duration the fraction is 1, so the property jumps straight to its end
  // value.
  const double fraction = duration > 0 ? localTime / duration : 1;
  // Interpolation gives nullopt for ends of different kinds; the presentation value is then left
  // as it was.
  if (const auto value = interpolate(*from, *to, progressAt(fraction))) {
    presentation.setValueForKeyPath(keyPath(), *value);
  }
}

}  // namespace platform
