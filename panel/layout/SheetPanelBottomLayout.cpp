/*
 * Supplies the default bottom layout's anchors, side constraints and backdrop alpha. Each read of
 * anchors builds fresh anchor objects keyed by the shared Full, Half and Tip instances, all
 * measured against the safe area.
 */
#include "panel/layout/SheetPanelBottomLayout.h"

#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/UILayoutGuide.h"

namespace morvik {

SheetPanelAnchors SheetPanelBottomLayout::anchors() const {
  constexpr auto safeArea = SheetPanelLayoutReferenceGuide::safeArea;
  // Full and tip use points, half uses a fraction. With a 700-point safe area, half puts the
  // surface's top 350 points above the safe area's bottom, and tip puts it 69 points above.
  return {
      {SheetPanelState::Full(), SheetPanelLayoutAnchor::absoluteInset(18.0, SheetPanelReferenceEdge::top, safeArea)},
      {SheetPanelState::Half(),
       SheetPanelLayoutAnchor::fractionalInset(0.5, SheetPanelReferenceEdge::bottom, safeArea)},
      {SheetPanelState::Tip(), SheetPanelLayoutAnchor::absoluteInset(69.0, SheetPanelReferenceEdge::bottom, safeArea)},
  };
}

std::optional<std::vector<std::shared_ptr<platform::NSLayoutConstraint>>> SheetPanelBottomLayout::prepareLayout(
    const std::shared_ptr<SurfaceView>& surfaceView, const std::shared_ptr<platform::UIView>& view) const {
  // Only the horizontal edges are pinned here; the vertical place comes from the state's anchor.
  const auto& safeArea = view->safeAreaLayoutGuide();
  return std::vector<std::shared_ptr<platform::NSLayoutConstraint>>{
      surfaceView->leftAnchor()->constraintEqualToAnchor(safeArea->leftAnchor(), 0.0),
      surfaceView->rightAnchor()->constraintEqualToAnchor(safeArea->rightAnchor(), 0.0),
  };
}

std::optional<platform::CGFloat> SheetPanelBottomLayout::backdropAlpha(
    const std::shared_ptr<SheetPanelState>& state) const {
  // Compares pointers with the shared Full instance, so any other state object, even one equal to
  // Full, gets 0.
  return state == SheetPanelState::Full() ? 0.3 : 0.0;
}

}  // namespace morvik
