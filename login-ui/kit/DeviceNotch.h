#pragma once

namespace morvik {

// Whether the application's window shows a sensor housing: in landscape a
// side safe-area inset, otherwise (portrait or an unknown orientation) a top
// inset above the 20 points of a plain status bar. False when the
// application delegate keeps no window. Main thread only.
bool deviceHasNotch();

}  // namespace morvik
