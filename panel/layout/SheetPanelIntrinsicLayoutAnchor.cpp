/*
 * Builds one constraint that puts the surface's moving edge at a fixed distance from the panel's
 * own edge of the reference guide. That distance comes from the surface's intrinsic size at the
 * time of the call, less offset in points or as a fraction. Because the size is read only once,
 * the constraint has to be rebuilt to follow later size changes.
 */
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"

#include "panel/layout/LayoutGuideProvider.h"
#include "panel/layout/SheetPanelHost.h"
#include "panel/views/SurfaceView.h"

namespace morvik {

using platform::CGFloat;

std::shared_ptr<SheetPanelIntrinsicLayoutAnchor> SheetPanelIntrinsicLayoutAnchor::absoluteOffset(
    CGFloat offset, SheetPanelLayoutReferenceGuide referenceGuide) {
  return platform::make<SheetPanelIntrinsicLayoutAnchor>(offset, true, referenceGuide);
}

std::shared_ptr<SheetPanelIntrinsicLayoutAnchor> SheetPanelIntrinsicLayoutAnchor::fractionalOffset(
    CGFloat offset, SheetPanelLayoutReferenceGuide referenceGuide) {
  return platform::make<SheetPanelIntrinsicLayoutAnchor>(offset, false, referenceGuide);
}

std::vector<std::shared_ptr<platform::NSLayoutConstraint>> SheetPanelIntrinsicLayoutAnchor::layoutConstraints(
    SheetPanelHost& host, SheetPanelPosition position) const {
  const auto surface = requiredSurfaceView(host);
  const LayoutGuideProvider guide = resolvedGuide(referenceGuide_, host);
  const platform::CGSize intrinsic = surface->intrinsicContentSize();
  // Height for top and bottom panels, width for left and right ones.
  const CGFloat length = movesVertically(position) ? intrinsic.height : intrinsic.width;
  // Example: an intrinsic height of 400 with absolute offset 50 gives 350; with fractional offset
  // 0.25 it gives 400 × 0.75 = 300.
  const CGFloat shown = isAbsolute_ ? length - offset_ : length * (1 - offset_);
  switch (position) {
    case SheetPanelPosition::top:
      return {surface->bottomAnchor()->constraintEqualToAnchor(guide.topAnchor, shown)};
    case SheetPanelPosition::left:
      return {surface->rightAnchor()->constraintEqualToAnchor(guide.leftAnchor, shown)};
    case SheetPanelPosition::bottom:
      // Bottom and right panels have their moving edge before the guide edge, hence the negated
      // constant: surface top = guide bottom − shown.
      return {surface->topAnchor()->constraintEqualToAnchor(guide.bottomAnchor, -shown)};
    case SheetPanelPosition::right:
      return {surface->leftAnchor()->constraintEqualToAnchor(guide.rightAnchor, -shown)};
  }
  // Reached only for a value outside the four positions.
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

}  // namespace morvik
