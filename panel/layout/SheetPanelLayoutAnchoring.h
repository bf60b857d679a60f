#pragma once

#include <memory>
#include <vector>

#include "panel/layout/SheetPanelPosition.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {

class SheetPanelHost;

// Knows where one state puts the surface's moving edge, as constraints.
class SheetPanelLayoutAnchoring {
public:
  virtual ~SheetPanelLayoutAnchoring() = default;

  virtual SheetPanelLayoutReferenceGuide referenceGuide() const = 0;
  // The constraints that put the host's surface there for a panel at
  // `position`: new, inactive, required, without identifiers. The host's
  // surface must exist (the process stops otherwise).
  virtual std::vector<std::shared_ptr<platform::NSLayoutConstraint>> layoutConstraints(
      SheetPanelHost& host, SheetPanelPosition position) const = 0;
};

}  // namespace morvik
