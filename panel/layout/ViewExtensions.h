#pragma once

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"

namespace platform {
class UIScrollView;
class UIViewController;
}  // namespace platform

namespace morvik {

// The safe-area insets of the controller's view (loaded if need be).
platform::UIEdgeInsets sp_safeAreaInsets(platform::UIViewController& controller);
// The largest content offset of a scroll view on each axis: content plus
// the adjusted inset on the far side, less the bounds; never below 0.
platform::CGPoint sp_contentOffsetMax(const platform::UIScrollView& scrollView);

}  // namespace morvik
