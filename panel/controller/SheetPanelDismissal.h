#pragma once

namespace morvik {

// Installs, once for the process, the view-controller layer's dismissal
// hook that lets a dismissal reach the panel it concerns:
// - a content controller of a panel dismisses the panel: a presented panel
//   is dismissed, any other leaves its parent (removePanelFromParent);
// - a panel dismissed itself is dismissed when presented without a parent,
//   and otherwise leaves its parent (only the completion runs without one);
// - every other controller dismisses as before the hook (the hook that was
//   installed, else the platform's own dismissal).
// Made panel controllers call it; main thread only.
void installSheetPanelDismissalHook();

}  // namespace morvik
