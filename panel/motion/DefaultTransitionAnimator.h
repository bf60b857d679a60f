#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"

namespace morvik {

// The animator a panel moves to and from its hidden state with when its
// delegate gives none: a spring of mass 1 and stiffness 631.65 (a period of
// 0.25 s) damped by the fast scroll deceleration rate (damping about 40.2,
// a damping ratio of about 0.8), starting with `initialVelocity` in
// distances of the move per second.
//
// It is made with duration 0, so it runs for the spring's own settling
// time: until its swing stays within 0.1 % of the distance, which for this
// under-damped spring is about 0.34 s whatever the velocity. Not yet started.
std::shared_ptr<platform::UIViewPropertyAnimator> makeDefaultTransitionAnimator(platform::CGVector initialVelocity);

}  // namespace morvik
