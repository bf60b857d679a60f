#pragma once

#include "platform/PlatformExport.h"
#include "platform/uikit/layout/solver/Variable.h"

namespace platform {

// The four unknowns of a view or layout guide in layout space: the position
// of its top-left corner (summed frame origins from the root of the tree,
// bounds origins and transforms left out, as constraints see them) and its
// size. Every engine that lays the item out solves these same variables.
struct MORVIK_PLATFORM_EXPORT LayoutVariables {
  solver::Variable x;
  solver::Variable y;
  solver::Variable width;
  solver::Variable height;
};

}  // namespace platform
