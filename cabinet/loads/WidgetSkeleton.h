#pragma once

#include <memory>

#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonConfig.h"

namespace morvik {

// The placeholder every cabinet widget shows while it loads: the shared
// appearance's gradient, sliding, faded in and out over a quarter second.
SkeletonConfig widgetSkeletonConfig();

// Cancels a pending delayed show of the view, then shows the widget
// skeleton with notification.
void showWidgetSkeleton(platform::UIView& view);
// Hides it with a reload of data and the same cross-dissolve.
void hideWidgetSkeleton(platform::UIView& view);

// An empty view that shows the skeleton as a bar rounded by 10 points, laid
// out by constraints: the placeholder of a list row.
std::shared_ptr<platform::UIView> makeShimmerBar();

}  // namespace morvik
