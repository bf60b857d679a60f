#pragma once

#include <memory>
#include <vector>

#include "panel/layout/SheetPanelLayoutAnchoring.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// Shows the surface's intrinsic length along the axis less `offset` (in
// points, or as a fraction of that length), measured from the panel's own
// edge of the guide. Immutable.
class SheetPanelIntrinsicLayoutAnchor : public platform::NSObject, public SheetPanelLayoutAnchoring {
public:
  SheetPanelIntrinsicLayoutAnchor(platform::CGFloat offset, bool isAbsolute,
                                  SheetPanelLayoutReferenceGuide referenceGuide)
      : offset_(offset), isAbsolute_(isAbsolute), referenceGuide_(referenceGuide) {}

  static std::shared_ptr<SheetPanelIntrinsicLayoutAnchor> absoluteOffset(platform::CGFloat offset,
                                                                         SheetPanelLayoutReferenceGuide referenceGuide);
  static std::shared_ptr<SheetPanelIntrinsicLayoutAnchor> fractionalOffset(
      platform::CGFloat offset, SheetPanelLayoutReferenceGuide referenceGuide);

  platform::CGFloat offset() const { return offset_; }
  bool isAbsolute() const { return isAbsolute_; }
  SheetPanelLayoutReferenceGuide referenceGuide() const override { return referenceGuide_; }

  // One constraint, from the surface's intrinsic size as it is now.
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> layoutConstraints(
      SheetPanelHost& host, SheetPanelPosition position) const override;

private:
  platform::CGFloat offset_;
  bool isAbsolute_;
  SheetPanelLayoutReferenceGuide referenceGuide_;
};

}  // namespace morvik
