#pragma once

#include "examples/partner-app/DemoOptions.h"

namespace partnerdemo {

// The partner application shows the personal cabinet of the local stand on
// its screen: the loader, the loaded cabinet, then a second cabinet page in
// a panel that a tap on a row opens; each screen written as a picture into
// the options' screens folder, and every height the cabinet told the
// partner printed. The run's status.
int runCabinet(const DemoOptions& options);

}  // namespace partnerdemo
