#pragma once

#include <string>

#include "panel/layout/SheetPanelPosition.h"
#include "platform/coregraphics/CGGeometry.h"

namespace morvik::testing {

// The surface's moving edge in `frame`: bottom of a top panel, right of a
// left one, top of a bottom one, left of a right one.
inline platform::CGFloat movingEdge(const platform::CGRect& frame, SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
      return frame.maxY();
    case SheetPanelPosition::left:
      return frame.maxX();
    case SheetPanelPosition::bottom:
      return frame.minY();
    case SheetPanelPosition::right:
      return frame.minX();
  }
  return 0;
}

// A point's component along the panel's axis.
inline platform::CGFloat onAxis(platform::CGPoint point, SheetPanelPosition position) {
  return movesVertically(position) ? point.y : point.x;
}

// `value` on the panel's axis and `across` on the other one.
inline platform::CGPoint alongAxis(platform::CGFloat value, SheetPanelPosition position, platform::CGFloat across = 0) {
  return movesVertically(position) ? platform::CGPoint{across, value} : platform::CGPoint{value, across};
}

inline std::string nameOf(SheetPanelPosition position) {
  const char* names[] = {"top", "left", "bottom", "right"};
  return names[static_cast<int>(position)];
}

}  // namespace morvik::testing
