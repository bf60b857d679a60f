#pragma once

#include <gtest/gtest.h>

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIGraphicsImageContext.h"
#include "skeleton/SkeletonAppearance.h"
#include "skeleton/SkeletonConfig.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonHooks.h"
#include "skeleton/layers/ViewSkeletonLayer.h"
#include "skeleton/state/Recoverable.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedScreen.h"

namespace morvik::testing {

// The base of the skeleton's tests: a fresh main loop on the virtual clock,
// the shared appearance at its defaults and no hooks (before and after) and
// a 3x phone screen.
class SkeletonTest : public MainLoopTest {
protected:
  SkeletonTest() { resetProcessState(); }
  ~SkeletonTest() override { resetProcessState(); }

  static void resetProcessState() {
    SkeletonAppearance::resetForTesting();
    SkeletonHooks::resetForTesting();
  }

  // What the cabinet shows: a sliding gradient in the default colours that
  // cross-dissolves in and out.
  static SkeletonConfig cabinetConfig() {
    return {SkeletonType::gradient,
            SkeletonAppearance::shared().gradient.gradientColors,
            std::nullopt,
            true,
            {},
            SkeletonTransitionStyle::crossDissolve(0.25)};
  }
  static SkeletonConfig solidConfig(SkeletonTransitionStyle transition = SkeletonTransitionStyle::none(),
                                    bool animated = false) {
    return {SkeletonType::solid, {SkeletonAppearance::shared().tintColor}, std::nullopt, animated, {}, transition};
  }

  // A new picture each time.
  static std::shared_ptr<platform::UIImage> picture() {
    platform::UIGraphicsBeginImageContextWithOptions({4, 4}, true, 1);
    auto image = platform::UIGraphicsGetImageFromCurrentImageContext();
    platform::UIGraphicsEndImageContext();
    return image;
  }

  // What showing a skeleton does to a leaf view, in its order.
  static void skeletonise(platform::UIView& view, const SkeletonConfig& config) {
    SkeletonViewProperties::setCurrentSkeletonConfig(view, config);
    Recoverable::saveViewState(view);
    Recoverable::prepareViewForSkeleton(view);
    ViewSkeletonLayer::addSkeletonLayer(view, config);
  }
  // What hiding it does: the hide transition replaces the shown one, the
  // look comes back and the placeholder goes.
  static void unskeletonise(platform::UIView& view, SkeletonTransitionStyle transition, bool forced = false) {
    SkeletonViewProperties::setCurrentSkeletonTransition(view, transition);
    Recoverable::recoverViewState(view, forced);
    ViewSkeletonLayer::removeSkeletonLayer(view);
  }

  ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
};

}  // namespace morvik::testing
