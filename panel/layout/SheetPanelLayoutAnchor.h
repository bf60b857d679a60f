#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panel/layout/SheetPanelLayoutAnchoring.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// Puts the surface's moving edge at an inset from one edge of the view or
// its safe area, toward the inside: in points, or as a fraction of the
// guide's length along the axis. The edge must lie on the panel's axis.
// Immutable.
class SheetPanelLayoutAnchor : public platform::NSObject, public SheetPanelLayoutAnchoring {
public:
  SheetPanelLayoutAnchor(platform::CGFloat inset, bool isAbsolute, SheetPanelReferenceEdge referenceEdge,
                         SheetPanelLayoutReferenceGuide referenceGuide)
      : inset_(inset), isAbsolute_(isAbsolute), referenceEdge_(referenceEdge), referenceGuide_(referenceGuide) {}

  static std::shared_ptr<SheetPanelLayoutAnchor> absoluteInset(platform::CGFloat inset, SheetPanelReferenceEdge edge,
                                                               SheetPanelLayoutReferenceGuide referenceGuide);
  static std::shared_ptr<SheetPanelLayoutAnchor> fractionalInset(platform::CGFloat inset, SheetPanelReferenceEdge edge,
                                                                 SheetPanelLayoutReferenceGuide referenceGuide);

  platform::CGFloat inset() const { return inset_; }
  bool isAbsolute() const { return isAbsolute_; }
  SheetPanelReferenceEdge referenceEdge() const { return referenceEdge_; }
  SheetPanelLayoutReferenceGuide referenceGuide() const override { return referenceGuide_; }

  // One constraint. An edge off the panel's axis stops the process with
  // "Unsupported reference edges".
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> layoutConstraints(
      SheetPanelHost& host, SheetPanelPosition position) const override;

private:
  platform::CGFloat inset_;
  bool isAbsolute_;
  SheetPanelReferenceEdge referenceEdge_;
  SheetPanelLayoutReferenceGuide referenceGuide_;
};

}  // namespace morvik
