/*
 * Gives the default behavior's fixed answers: a spring deceleration just above the platform's fast
 * scroll rate, momentum projection at the normal rate, redirection at half progress, and no rubber
 * banding on any edge.
 */
#include "panel/behavior/SheetPanelDefaultBehavior.h"

#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {

std::optional<double> SheetPanelDefaultBehavior::springDecelerationRate() {
  return platform::UIScrollView::DecelerationRate::fast().rawValue + 0.001;
}

std::optional<double> SheetPanelDefaultBehavior::momentumProjectionRate() {
  return platform::UIScrollView::DecelerationRate::normal().rawValue;
}

std::optional<double> SheetPanelDefaultBehavior::redirectionalProgress(SheetPanelHost&,
                                                                       const std::shared_ptr<SheetPanelState>&,
                                                                       const std::shared_ptr<SheetPanelState>&) {
  // The same 0.5 for every pair of states; the panel and both states are ignored.
  return 0.5;
}

std::optional<bool> SheetPanelDefaultBehavior::allowsRubberBanding(platform::UIRectEdge) { return false; }

}  // namespace morvik
