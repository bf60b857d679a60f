/*
 * Turns an inset anchor into one constraint on the surface's moving edge. layoutConstraints checks
 * that the reference edge lies on the panel's axis and picks the moving edge: bottom or right for
 * panels hanging from the min edge, top or left otherwise. It also takes the guide's min, max and
 * length anchors for that axis. insetConstraint then chooses between a point constant and a
 * multiple of the guide's length.
 */
#include "panel/layout/SheetPanelLayoutAnchor.h"

#include "panel/layout/LayoutGuideProvider.h"
#include "panel/layout/SheetPanelHost.h"
#include "panel/views/SurfaceView.h"
#include "platform/swift/FatalError.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::NSLayoutConstraint;

// The edge at `inset` from the guide's min edge (top, left) or max edge
// (bottom, right), measured toward the inside of the guide.
template <typename Anchor>
std::shared_ptr<NSLayoutConstraint> insetConstraint(const std::shared_ptr<Anchor>& edge,
                                                    const std::shared_ptr<Anchor>& guideMinEdge,
                                                    const std::shared_ptr<Anchor>& guideMaxEdge,
                                                    const std::shared_ptr<platform::NSLayoutDimension>& guideLength,
                                                    bool fromMinEdge, CGFloat inset, bool isAbsolute) {
  // From the min edge the inset points toward larger coordinates: the absolute form gives edge =
  // min + inset, the fractional one makes the min-to-edge distance inset × length.
  if (fromMinEdge) {
    return isAbsolute
               ? edge->constraintEqualToAnchor(guideMinEdge, inset)
               : guideMinEdge->anchorWithOffsetToAnchor(edge)->constraintEqualToAnchorMultiplier(guideLength, inset);
  }
  // From the max edge the operands swap so that a positive inset still points inward: max = edge +
  // inset, or the edge-to-max distance = inset × length. Example: 0.25 on an 800-point guide puts
  // the edge 200 points before the max edge.
  return isAbsolute
             ? guideMaxEdge->constraintEqualToAnchor(edge, inset)
             : edge->anchorWithOffsetToAnchor(guideMaxEdge)->constraintEqualToAnchorMultiplier(guideLength, inset);
}

[[noreturn]] void unsupportedReferenceEdges() { platform::fatalError("Unsupported reference edges"); }

}  // namespace

std::shared_ptr<SheetPanelLayoutAnchor> SheetPanelLayoutAnchor::absoluteInset(
    CGFloat inset, SheetPanelReferenceEdge edge, SheetPanelLayoutReferenceGuide referenceGuide) {
  return platform::make<SheetPanelLayoutAnchor>(inset, true, edge, referenceGuide);
}

std::shared_ptr<SheetPanelLayoutAnchor> SheetPanelLayoutAnchor::fractionalInset(
    CGFloat inset, SheetPanelReferenceEdge edge, SheetPanelLayoutReferenceGuide referenceGuide) {
  return platform::make<SheetPanelLayoutAnchor>(inset, false, edge, referenceGuide);
}

std::vector<std::shared_ptr<NSLayoutConstraint>> SheetPanelLayoutAnchor::layoutConstraints(
    SheetPanelHost& host, SheetPanelPosition position) const {
  const auto surface = requiredSurfaceView(host);
  const LayoutGuideProvider guide = resolvedGuide(referenceGuide_, host);
  switch (referenceEdge_) {
    case SheetPanelReferenceEdge::top:
    case SheetPanelReferenceEdge::bottom:
      // A top or bottom inset is accepted only for a panel moving along y; a left or right panel
      // with such an edge stops the process.
      if (!movesVertically(position)) {
        unsupportedReferenceEdges();
      }
      // Example: a top panel with an absolute top inset of 18 gets its bottom 18 points below the
      // guide's top; a bottom panel with the same anchor gets its top there.
      return {insetConstraint(attachesToMinEdge(position) ? surface->bottomAnchor() : surface->topAnchor(),
                              guide.topAnchor, guide.bottomAnchor, guide.heightAnchor,
                              referenceEdge_ == SheetPanelReferenceEdge::top, inset_, isAbsolute_)};
    case SheetPanelReferenceEdge::left:
    case SheetPanelReferenceEdge::right:
      // The same check on x: a top or bottom panel given a left or right edge stops the process.
      if (movesVertically(position)) {
        unsupportedReferenceEdges();
      }
      // Left panels move their right edge, right panels their left edge.
      return {insetConstraint(attachesToMinEdge(position) ? surface->rightAnchor() : surface->leftAnchor(),
                              guide.leftAnchor, guide.rightAnchor, guide.widthAnchor,
                              referenceEdge_ == SheetPanelReferenceEdge::left, inset_, isAbsolute_)};
  }
  // Reached only for a reference edge outside the four cases.
  unexpectedEnumerationValue("SheetPanelReferenceEdge", static_cast<long>(referenceEdge_));
}

}  // namespace morvik
