#pragma once

#include "examples/partner-app/DemoOptions.h"

namespace partnerdemo {

// The partner application on the production stand with banking applications
// on the phone: a person taps through what the SDK shows, each screen written
// as a picture into the options' screens folder; the run's status.
int runOnProduction(const DemoOptions& options);

}  // namespace partnerdemo
