#pragma once

namespace morvik {

// Whether the application's window (the key window, else the one the
// application delegate keeps) shows a sensor housing: in landscape a side
// safe-area inset, otherwise (portrait or an unknown orientation) a top
// inset above the 20 points of a plain status bar. False without either
// window. Main thread only.
bool deviceHasNotch();

}  // namespace morvik
