/*
 * Builds the one constraint that makes an adaptive anchor's panel show as much of the surface as
 * the content guide is long along the panel's axis. The two factories differ only in the
 * isAbsolute flag they pass. With it set, offset is subtracted in points; without it, the length
 * is scaled by one minus offset. layoutConstraints first needs the host's surface, then resolves
 * the reference guide. It forms a dimension from the panel's own guide edge to the surface's
 * moving edge and makes it equal to the content guide's axis length.
 */
#include "panel/layout/SheetPanelAdaptiveLayoutAnchor.h"

#include "panel/layout/LayoutGuideProvider.h"
#include "panel/layout/SheetPanelHost.h"
#include "panel/views/SurfaceView.h"

namespace morvik {

using platform::CGFloat;

std::shared_ptr<SheetPanelAdaptiveLayoutAnchor> SheetPanelAdaptiveLayoutAnchor::absoluteOffset(
    CGFloat offset, std::shared_ptr<platform::UILayoutGuide> contentLayout,
    SheetPanelLayoutReferenceGuide referenceGuide, SheetPanelLayoutContentBoundingGuide contentBoundingGuide) {
  return platform::make<SheetPanelAdaptiveLayoutAnchor>(offset, true, std::move(contentLayout), referenceGuide,
                                                        contentBoundingGuide);
}

std::shared_ptr<SheetPanelAdaptiveLayoutAnchor> SheetPanelAdaptiveLayoutAnchor::fractionalOffset(
    CGFloat offset, std::shared_ptr<platform::UILayoutGuide> contentLayout,
    SheetPanelLayoutReferenceGuide referenceGuide, SheetPanelLayoutContentBoundingGuide contentBoundingGuide) {
  return platform::make<SheetPanelAdaptiveLayoutAnchor>(offset, false, std::move(contentLayout), referenceGuide,
                                                        contentBoundingGuide);
}

std::vector<std::shared_ptr<platform::NSLayoutConstraint>> SheetPanelAdaptiveLayoutAnchor::layoutConstraints(
    SheetPanelHost& host, SheetPanelPosition position) const {
  const auto surface = requiredSurfaceView(host);
  const LayoutGuideProvider guide = resolvedGuide(referenceGuide_, host);
  std::shared_ptr<platform::NSLayoutDimension> shown;
  // Each dimension runs from the guide's edge toward the moving edge, so it grows as more of the
  // panel shows: for top it runs from guide top to surface bottom, for bottom from surface top to
  // guide bottom.
  switch (position) {
    case SheetPanelPosition::top:
      shown = guide.topAnchor->anchorWithOffsetToAnchor(surface->bottomAnchor());
      break;
    case SheetPanelPosition::left:
      shown = guide.leftAnchor->anchorWithOffsetToAnchor(surface->rightAnchor());
      break;
    case SheetPanelPosition::bottom:
      shown = surface->topAnchor()->anchorWithOffsetToAnchor(guide.bottomAnchor);
      break;
    case SheetPanelPosition::right:
      shown = surface->leftAnchor()->anchorWithOffsetToAnchor(guide.rightAnchor);
      break;
    default:
      // Only a value outside the four positions gets here, and it stops the process, so shown is
      // never used unset.
      unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
  }
  // The content guide's dimension for this position is an anchor, so the constraint keeps
  // following the content's length as its layout changes.
  const auto contentLength = LayoutGuideProvider::of(*contentLayoutGuide_).axisDimensionAnchor(position);
  // Example: with content 300 points long, an absolute offset of 20 shows 280 points; a fractional
  // offset of 0.25 shows 300 × 0.75 = 225.
  return {isAbsolute_ ? shown->constraintEqualToAnchor(contentLength, -offset_)
                      : shown->constraintEqualToAnchorMultiplier(contentLength, 1 - offset_)};
}

}  // namespace morvik
