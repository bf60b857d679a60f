/*
 * Builds the default spring animator for showing and hiding a panel, with its damping taken from
 * the fast scroll deceleration rate.
 */
#include "panel/motion/DefaultTransitionAnimator.h"

#include <cmath>

#include "platform/uikit/animation/UITimingCurveProvider.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {

std::shared_ptr<platform::UIViewPropertyAnimator> makeDefaultTransitionAnimator(platform::CGVector initialVelocity) {
  constexpr double mass = 1.0;
  constexpr double stiffness = 631.6546816697189;
  const double rate = platform::UIScrollView::DecelerationRate::fast().rawValue;
  // The constants reduce to damping = −4000·ln(rate). With the fast rate 0.99, ln ≈ −0.01005,
  // which gives about 40.2.
  const double damping = std::log(rate) / -0.012566370614359173 * 12.566370614359172 * 4.0;
  const auto timing =
      std::make_shared<const platform::UISpringTimingParameters>(mass, stiffness, damping, initialVelocity);
  return platform::make<platform::UIViewPropertyAnimator>(0, timing);
}

}  // namespace morvik
