#pragma once

#include <memory>

#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/SheetPanelControllerDelegate.h"

namespace morvik {

// The bottom-sheet panel a web page shows in: one full state 16 points under
// the safe area's top, rounded surface of the sheet background, the content
// kept clear of the bottom by the active key window's top safe-area inset
// and 36 points, removable by a backdrop tap or a drag. It is put into the
// key window filling it (when there is one) but not shown yet. The delegate
// is held weakly, as the panel holds every delegate. Main thread only.
std::shared_ptr<SheetPanelController> makeWebSheetPanel(const std::shared_ptr<SheetPanelControllerDelegate>& delegate);

}  // namespace morvik
