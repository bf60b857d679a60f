/*
 * Keeps every cabinet placeholder alike. A single skeleton configuration is built in one place,
 * and showing and hiding use the same 0.25-second cross-dissolve.
 */
#include "cabinet/loads/WidgetSkeleton.h"

#include "skeleton/SkeletonAppearance.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonFlow.h"

namespace morvik {
namespace {

constexpr platform::TimeInterval kTransitionDuration = 0.25;

}  // namespace

// A fresh config is built on each call and reads the shared appearance each time, so a changed
// gradient applies to later shows.
SkeletonConfig widgetSkeletonConfig() {
  SkeletonConfig config;
  config.type = SkeletonType::gradient;
  config.colors = SkeletonAppearance::shared().gradient.gradientColors;
  config.animated = true;
  config.transition = SkeletonTransitionStyle::crossDissolve(kTransitionDuration);
  return config;
}

void showWidgetSkeleton(platform::UIView& view) {
  // A delayed show queued earlier is cancelled first, so it cannot run after this show.
  if (const auto pending = SkeletonViewProperties::delayedShowSkeletonWorkItem(view)) pending->cancel();
  SkeletonFlow::showSkeleton(view, widgetSkeletonConfig(), true);
}

void hideWidgetSkeleton(platform::UIView& view) {
  SkeletonFlow::hideSkeleton(view, true, SkeletonTransitionStyle::crossDissolve(kTransitionDuration));
}

// Only the skeleton look and constraint layout are set here; size and position are left to the
// caller's constraints.
std::shared_ptr<platform::UIView> makeShimmerBar() {
  auto bar = platform::make<platform::UIView>();
  SkeletonViewProperties::setIsSkeletonable(*bar, true);
  SkeletonViewProperties::setSkeletonCornerRadius(*bar, 10);
  bar->setTranslatesAutoresizingMaskIntoConstraints(false);
  return bar;
}

}  // namespace morvik
