#pragma once

#include <memory>
#include <vector>

#include "panel/layout/SheetPanelLayoutAnchoring.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UILayoutGuide.h"

namespace morvik {

// Shows as much of the panel as a layout guide of its content is long
// along the axis, less `offset` (in points, or as a fraction of that
// length), measured from the panel's own edge of the guide; so the panel
// follows its content as the content's layout changes. The bounding guide
// limits how far it may grow. Immutable; holds the content guide strongly.
class SheetPanelAdaptiveLayoutAnchor : public platform::NSObject, public SheetPanelLayoutAnchoring {
public:
  SheetPanelAdaptiveLayoutAnchor(platform::CGFloat offset, bool isAbsolute,
                                 std::shared_ptr<platform::UILayoutGuide> contentLayoutGuide,
                                 SheetPanelLayoutReferenceGuide referenceGuide,
                                 SheetPanelLayoutContentBoundingGuide contentBoundingGuide)
      : offset_(offset),
        isAbsolute_(isAbsolute),
        contentLayoutGuide_(std::move(contentLayoutGuide)),
        referenceGuide_(referenceGuide),
        contentBoundingGuide_(contentBoundingGuide) {}

  static std::shared_ptr<SheetPanelAdaptiveLayoutAnchor> absoluteOffset(
      platform::CGFloat offset, std::shared_ptr<platform::UILayoutGuide> contentLayout,
      SheetPanelLayoutReferenceGuide referenceGuide, SheetPanelLayoutContentBoundingGuide contentBoundingGuide);
  static std::shared_ptr<SheetPanelAdaptiveLayoutAnchor> fractionalOffset(
      platform::CGFloat offset, std::shared_ptr<platform::UILayoutGuide> contentLayout,
      SheetPanelLayoutReferenceGuide referenceGuide, SheetPanelLayoutContentBoundingGuide contentBoundingGuide);

  platform::CGFloat offset() const { return offset_; }
  bool isAbsolute() const { return isAbsolute_; }
  const std::shared_ptr<platform::UILayoutGuide>& contentLayoutGuide() const { return contentLayoutGuide_; }
  SheetPanelLayoutReferenceGuide referenceGuide() const override { return referenceGuide_; }
  SheetPanelLayoutContentBoundingGuide contentBoundingGuide() const { return contentBoundingGuide_; }

  // One constraint: the distance from the guide's own edge to the moving
  // edge follows the content guide's length.
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> layoutConstraints(
      SheetPanelHost& host, SheetPanelPosition position) const override;

private:
  platform::CGFloat offset_;
  bool isAbsolute_;
  std::shared_ptr<platform::UILayoutGuide> contentLayoutGuide_;
  SheetPanelLayoutReferenceGuide referenceGuide_;
  SheetPanelLayoutContentBoundingGuide contentBoundingGuide_;
};

}  // namespace morvik
