/*
 * Builds LayoutGuideProvider values by copying the six anchors out of a view or a layout guide,
 * and turns the panel's reference-guide and content-bounding-guide choices into the host's view or
 * its safe-area layout guide. The bounding overload hands superview and safeArea to the reference
 * overload, so both choices resolve the same way. It turns none into an empty optional, which
 * callers read as no bound at all.
 */
#include "panel/layout/LayoutGuideProvider.h"

#include "panel/layout/SheetPanelHost.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIView.h"

namespace morvik {

LayoutGuideProvider LayoutGuideProvider::of(const platform::UIView& view) {
  return {view.topAnchor(),   view.leftAnchor(),  view.bottomAnchor(),
          view.rightAnchor(), view.widthAnchor(), view.heightAnchor()};
}

LayoutGuideProvider LayoutGuideProvider::of(const platform::UILayoutGuide& guide) {
  return {guide.topAnchor(),   guide.leftAnchor(),  guide.bottomAnchor(),
          guide.rightAnchor(), guide.widthAnchor(), guide.heightAnchor()};
}

std::shared_ptr<platform::NSLayoutDimension> LayoutGuideProvider::axisDimensionAnchor(
    SheetPanelPosition position) const {
  return movesVertically(position) ? heightAnchor : widthAnchor;
}

LayoutGuideProvider resolvedGuide(SheetPanelLayoutReferenceGuide guide, SheetPanelHost& host) {
  // Resolved fresh on each call, so a guide reflects whichever view the host returns now.
  const auto view = host.view();
  switch (guide) {
    case SheetPanelLayoutReferenceGuide::superview:
      return LayoutGuideProvider::of(*view);
    case SheetPanelLayoutReferenceGuide::safeArea:
      return LayoutGuideProvider::of(*view->safeAreaLayoutGuide());
  }
  // Reached only for a value outside the enum's cases.
  unexpectedEnumerationValue("SheetPanelLayoutReferenceGuide", static_cast<long>(guide));
}

std::optional<LayoutGuideProvider> resolvedGuide(SheetPanelLayoutContentBoundingGuide guide, SheetPanelHost& host) {
  switch (guide) {
    case SheetPanelLayoutContentBoundingGuide::none:
      return std::nullopt;
    case SheetPanelLayoutContentBoundingGuide::superview:
      return resolvedGuide(SheetPanelLayoutReferenceGuide::superview, host);
    case SheetPanelLayoutContentBoundingGuide::safeArea:
      return resolvedGuide(SheetPanelLayoutReferenceGuide::safeArea, host);
  }
  // Reached only for a value outside the enum's cases.
  unexpectedEnumerationValue("SheetPanelLayoutContentBoundingGuide", static_cast<long>(guide));
}

}  // namespace morvik
